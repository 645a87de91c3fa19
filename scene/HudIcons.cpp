#include "scene/HudIcons.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "scene/UIKit.h"

namespace {

const Vec2 Centre(0.5f);

void Key(World& w, GameObject& parent, float s) {
  const Vec4 gold = ui::Rgb(0xe0a800);
  // Bow (a ring: a disc with a hole of the backdrop's colour), shaft and two teeth.
  GameObject& icon = ui::Element(w, parent, "Key", Centre, Vec2(s), Vec2(0.f));
  ui::Box(w, icon, "Bow", Centre, Vec2(s * 0.46f), Vec2(-s * 0.22f, 0.f), gold, "disc");
  ui::Box(w, icon, "Hole", Centre, Vec2(s * 0.2f), Vec2(-s * 0.22f, 0.f), ui::Rgb(0xffffff), "disc");
  ui::Box(w, icon, "Shaft", Centre, Vec2(s * 0.5f, s * 0.12f), Vec2(s * 0.2f, 0.f), gold);
  ui::Box(w, icon, "Tooth0", Centre, Vec2(s * 0.08f, s * 0.18f), Vec2(s * 0.3f, -s * 0.12f), gold);
  ui::Box(w, icon, "Tooth1", Centre, Vec2(s * 0.08f, s * 0.14f), Vec2(s * 0.41f, -s * 0.1f), gold);
}

void Flame(World& w, GameObject& parent, float s) {
  GameObject& icon = ui::Element(w, parent, "Fire", Centre, Vec2(s), Vec2(0.f));
  ui::Label(w, icon, "Outer", Centre, Vec2(s), Vec2(0.f, s * 0.04f), s * 0.8f, "\xe2\x96\xb2", ui::Rgb(0xff5a00));
  ui::Label(w, icon, "Inner", Centre, Vec2(s), Vec2(0.f, -s * 0.08f), s * 0.45f, "\xe2\x96\xb2", ui::Rgb(0xffd23f));
}

}  // namespace

void AddHudIcon(World& w, GameObject& parent, HudIcon icon, float size) {
  switch (icon) {
    case HudIcon::Coin:
      ui::Box(w, parent, "Coin", Centre, Vec2(size), Vec2(0.f), Vec4(1.f), "coin");
      break;
    case HudIcon::Gem:
      ui::Box(w, parent, "Gem", Centre, Vec2(size), Vec2(0.f), Vec4(1.f), "gem");
      break;
    case HudIcon::Star:
      ui::Box(w, parent, "Star", Centre, Vec2(size), Vec2(0.f), ui::Rgb(0xf2c623), "star");
      break;
    case HudIcon::Heart:
      ui::Label(w, parent, "Heart", Centre, Vec2(size), Vec2(0.f), size * 0.85f, "\xe2\x99\xa5", ui::Rgb(0xe0284a));
      break;
    case HudIcon::Key:
      Key(w, parent, size);
      break;
    case HudIcon::Fire:
      Flame(w, parent, size);
      break;
  }
}
