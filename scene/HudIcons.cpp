/*
 * Places one HUD picture in the middle of a parent: a sprite from the sheet for most kinds, and
 * for fire a small object holding two text triangles.
 */
#include "scene/HudIcons.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "scene/UIKit.h"

namespace {

using ui::Centre;

// The sheet has no flame: two of the font's triangles, the inner one lighter and lower.
GameObject& Flame(World& w, GameObject& parent, float s) {
  GameObject& icon = ui::Element(w, parent, "Fire", Centre, Vec2(s), Vec2(0.f));
  // Text sizes and offsets scale with s: at 84 the outer triangle has size 92.4 and offset 5.04,
  // the inner one 50.4 and -8.4.
  ui::Label(w, icon, "Outer", Centre, Vec2(s), Vec2(0.f, s * 0.06f), s * 1.1f, "\xe2\x96\xb2", ui::Rgb(0xff5a00));
  ui::Label(w, icon, "Inner", Centre, Vec2(s), Vec2(0.f, -s * 0.1f), s * 0.6f, "\xe2\x96\xb2", ui::Rgb(0xffd23f));
  return icon;
}

}  // namespace

GameObject& AddHudIcon(World& w, GameObject& parent, HudIcon icon, float size) {
  const auto sheet = [&](const char* name, ui::IconKind kind) -> GameObject& {
    return ui::Icon(w, parent, name, Centre, Vec2(size), Vec2(0.f), kind).gameObject();
  };
  switch (icon) {
    case HudIcon::Coin: return sheet("Coin", ui::IconKind::Coin);
    case HudIcon::Gem: return sheet("Gem", ui::IconKind::Gem);
    case HudIcon::Star: return sheet("Star", ui::IconKind::Star);
    case HudIcon::Heart: return sheet("Heart", ui::IconKind::Heart);
    case HudIcon::Key: return sheet("Key", ui::IconKind::Key);
    // Leaves the switch for the flame below, which a value without a case here would also get.
    case HudIcon::Fire: break;
  }
  return Flame(w, parent, size);
}
