#include "scene/UIKit.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace ui {

GameObject& Element(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position) {
  GameObject& o = w.CreateObject(name, &parent.transform);
  UIRect::Of(o).Anchor(anchor, size, position);
  return o;
}

Image& Box(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, const Vec4& color,
           std::string_view sprite) {
  GameObject& o = Element(w, parent, name, anchor, size, position);
  Image& img = o.AddComponent<Image>();
  img.color = color;
  img.sprite = std::string(sprite);
  img.raycastTarget = false;
  return img;
}

Text& Label(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, float fontSize,
            std::string_view text, const Vec4& color) {
  GameObject& o = Element(w, parent, name, anchor, size, position);
  Text& t = o.AddComponent<Text>();
  t.fontSize = fontSize;
  t.color = color;
  t.raycastTarget = false;
  t.SetText(text);
  return t;
}

Button& Press(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, const Vec4& color,
              std::string_view label, Component& target, std::string_view op) {
  GameObject& o = Element(w, parent, name, anchor, size, position);
  Image& img = o.AddComponent<Image>();
  img.color = color;
  Button& b = o.AddComponent<Button>();
  b.onClick.AddListener(target, op);
  if (!label.empty()) {
    Text& t = Label(w, o, "Label", Vec2(0.5f), size, Vec2(0.f), size.y * 0.45f, label);
    t.rect().Stretch();
  }
  return b;
}

Vec4 Rgb(unsigned hex, float alpha) {
  return Vec4(float((hex >> 16) & 0xff) / 255.f, float((hex >> 8) & 0xff) / 255.f, float(hex & 0xff) / 255.f, alpha);
}

}  // namespace ui
