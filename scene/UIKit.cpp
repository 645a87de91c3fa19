/*
 * Builds screen objects in layers: Element creates a child and anchors its rectangle, Box and
 * Label add one Image or Text to such an element, and the button and icon builders combine these.
 * What was built is returned by reference, so a caller can adjust it or hang more children on its
 * object. Box and Label switch off pointer hits, which leaves a button's own background to take
 * the press.
 */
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
  // Off for every box, so decoration does not take presses; a caller that needs the box to catch
  // them turns it on afterwards, as LayoutPlaceholder does.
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
  // Added directly instead of through Box, which would switch raycastTarget off for the
  // background.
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

Image& Icon(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, IconKind kind) {
  Image& img = Box(w, parent, name, anchor, size, position, IconColor(kind), IconSprite(kind));
  img.preserveAspect = true;
  return img;
}

Button& IconPress(World& w, GameObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position,
                  const Vec4& color, IconKind kind, std::string_view label, Component& target, std::string_view op) {
  // The empty label keeps Press from adding its own centred text; the branches below place the
  // label to suit the icon.
  Button& b = Press(w, parent, name, anchor, size, position, color, "", target, op);
  GameObject& o = b.gameObject();
  const Vec2 centre(0.5f);
  if (label.empty()) {
    Icon(w, o, "Icon", centre, size * 0.72f, Vec2(0.f), kind);
  } else if (size.x >= size.y * 1.6f) {
    // For 560 x 200, side is 136 and gap 32: the icon spans 32 to 168 from the left and the label
    // 200 to 528. Icon and gaps take 1.16 heights, so the 1.6 ratio keeps textWidth positive.
    const float side = size.y * 0.68f, gap = size.y * 0.16f;
    Icon(w, o, "Icon", Vec2(0.f, 0.5f), Vec2(side), {gap + side * 0.5f, 0.f}, kind);
    const float textWidth = size.x - side - gap * 3.f;
    Label(w, o, "Label", Vec2(1.f, 0.5f), {textWidth, size.y}, {-gap - textWidth * 0.5f, 0.f}, size.y * 0.42f, label);
  } else {
    // For 150 x 150 the icon is 90 high and ends 51 above the bottom, while the label covers 3 to
    // 48, so the two do not overlap.
    const float side = size.y * 0.6f;
    Icon(w, o, "Icon", Vec2(0.5f, 1.f), Vec2(side), {0.f, -size.y * 0.06f - side * 0.5f}, kind);
    Label(w, o, "Label", Vec2(0.5f, 0.f), {size.x, size.y * 0.3f}, {0.f, size.y * 0.17f}, size.y * 0.2f, label);
  }
  return b;
}

// The button's rectangle is not read, so size has to be passed to match it. Icon and gaps use up
// 1.2 heights; the width must exceed that to leave room for text, which starts empty.
Text& VideoLabel(World& w, Button& button, Vec2 size, float fontSize) {
  GameObject& o = button.gameObject();
  const float side = size.y * 0.6f, gap = size.y * 0.2f;
  Icon(w, o, "Video", Vec2(0.f, 0.5f), Vec2(side), {gap + side * 0.5f, 0.f}, IconKind::Video);
  const float textWidth = size.x - side - gap * 3.f;
  return Label(w, o, "Label", Vec2(1.f, 0.5f), {textWidth, size.y}, {-gap - textWidth * 0.5f, 0.f}, fontSize, "");
}

const char* IconSprite(IconKind kind) {
  switch (kind) {
    case IconKind::Settings: return "gear";
    case IconKind::Skins: return "shirt";
    case IconKind::Shop: return "bag";
    case IconKind::Upgrades: return "arrow_up";
    case IconKind::Play: return "play";
    case IconKind::Coin: return "coin";
    case IconKind::Gem: return "gem";
    case IconKind::Key: return "key";
    case IconKind::Star: return "star";
    case IconKind::Heart: return "heart";
    case IconKind::Video: return "video";
    case IconKind::Lock: return "lock";
    case IconKind::Close: return "close";
    case IconKind::Check: return "check";
    case IconKind::Ball: return "ball";
  }
  return "";
}

Vec4 IconColor(IconKind kind) {
  switch (kind) {
    case IconKind::Skins: return Rgb(0xff6b4a);
    case IconKind::Shop: return Rgb(0x7be08f);
    case IconKind::Upgrades: return Rgb(0x5ee06a);
    case IconKind::Key: return Rgb(0xffc93c);
    case IconKind::Star: return Rgb(0xffd23f);
    case IconKind::Heart: return Rgb(0xff4d5e);
    case IconKind::Lock: return Rgb(0xd8dce6);
    case IconKind::Check: return Rgb(0x5ee06a);
    default: return Vec4(1.f);  // white faces, or painted in their own colours
  }
}

// Takes 0xRRGGBB and ignores higher bits, so opacity comes from alpha alone. 0xf2a623 gives 242,
// 166 and 35 over 255, about 0.95, 0.65 and 0.14.
Vec4 Rgb(unsigned hex, float alpha) {
  return Vec4(float((hex >> 16) & 0xff) / 255.f, float((hex >> 8) & 0xff) / 255.f, float(hex & 0xff) / 255.f, alpha);
}

}  // namespace ui
