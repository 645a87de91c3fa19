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

// Anchor points of a parent's rectangle.
inline const Vec2 Centre{0.5f}, Top{0.5f, 1.f}, Bottom{0.5f, 0.f};
inline const Vec2 TopLeft{0.f, 1.f}, TopRight{1.f, 1.f}, BottomLeft{0.f, 0.f}, BottomRight{1.f, 0.f};

// The pictures of the sprite sheet a screen shows on its buttons, badges and counters.
// New kinds are added at the end, so the values other screens hold keep their meaning.
enum class IconKind { Settings, Skins, Shop, Upgrades, Play, Coin, Gem, Key, Star, Heart, Video, Lock, Close, Check, Ball };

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
// An icon, square in the middle of its box, in the colour that suits it (change the image's
// colour to tint it).
Image& Icon(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, IconKind kind);
// A button with a background, an icon ("Icon") and a label ("Label"): side by side on a wide
// button, the label under the icon on a square one.
Button& IconPress(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position,
                  const Vec4& color, IconKind kind, std::string_view label, Component& target, std::string_view op);
// The label of a button that plays a video: the video mark at its left, the label (returned)
// filling the rest.
Text& VideoLabel(World& w, Button& button, Vec2 size, float fontSize);
// The sheet's sprite name of an icon and its own colour.
const char* IconSprite(IconKind kind);
Vec4 IconColor(IconKind kind);
Vec4 Rgb(unsigned hex, float alpha = 1.f);

}  // namespace ui
