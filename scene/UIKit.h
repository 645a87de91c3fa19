// Small builders for screens laid out in code at the 1080x1920 reference size.
#pragma once

#include <string_view>

#include "engine/Math.h"

class Button;
class Component;
class GameObject;
class Image;
class Text;
class UIRect;
class World;

namespace ui {

// A plain child element at an anchor point of its parent.
GameObject& Element(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.f));
// A rectangle of colour (or a sprite of the sheet).
Image& Box(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, const Vec4& color,
           std::string_view sprite = {});
// A label; not a pointer target, so it never takes a press from the widget under it.
Text& Label(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, float fontSize,
            std::string_view text, const Vec4& color = Vec4(1.f));
// A button with a background and a centred label; onClick runs the named operation of target.
Button& Press(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, const Vec4& color,
              std::string_view label, Component& target, std::string_view op);
Vec4 Rgb(unsigned hex, float alpha = 1.f);

}  // namespace ui
