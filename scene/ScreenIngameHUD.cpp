#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "run/IngameLogic.h"
#include "scene/HudIcons.h"
#include "scene/RunnerScene.h"
#include "scene/UIKit.h"

namespace {

constexpr float Gap = 12.f;

// A row of icons starting at the group's left edge: a disc painted by the run state, with the
// picture of what it counts over it (kept in pictures when the run state paints those too).
GameObject& Row(World& w, GameObject& screen, const char* name, float y, int count, HudIcon icon,
                std::vector<Image*>& icons, std::vector<Image*>* pictures = nullptr) {
  const float width = float(count) * HudIconSize + float(count - 1) * Gap;
  GameObject& group = ui::Element(w, screen, name, Vec2(0.f, 1.f), Vec2(width, HudIconSize), Vec2(40.f + width * 0.5f, y));
  for (int i = 0; i < count; ++i) {
    const std::string iconName = "HudIconSize" + std::to_string(i);
    const Vec2 at(float(i) * (HudIconSize + Gap) + HudIconSize * 0.5f, HudIconSize * 0.5f);
    Image& disc = ui::Box(w, group, iconName.c_str(), Vec2(0.f), Vec2(HudIconSize), at, Vec4(1.f), "disc");
    GameObject& picture = AddHudIcon(w, disc.gameObject(), icon, HudIconSize * 0.7f);
    icons.push_back(&disc);
    if (pictures) pictures->push_back(picture.GetComponent<Image>());
  }
  return group;
}

}  // namespace

void LayoutIngameHUD(World& w, GameObject& screen, IngameLogic& logic) {
  logic.img_hearts.clear();
  logic.img_keys.clear();
  logic.img_key_icons.clear();
  logic.img_fire_points.clear();
  logic.color_items = {Vec4(1.f), ui::Rgb(0x404040, 0.45f)};
  // A held key in its gold, an empty slot's key grey.
  logic.color_keys = {ui::IconColor(ui::IconKind::Key), ui::Rgb(0x8a8f99)};
  // Below the level label and the progress bar of the GameHUD screen.
  logic.obj_health = &Row(w, screen, "Health", -330.f, 3, HudIcon::Heart, logic.img_hearts);
  Row(w, screen, "Keys", -430.f, 3, HudIcon::Key, logic.img_keys, &logic.img_key_icons);
  logic.obj_fires = &Row(w, screen, "Fires", -530.f, 5, HudIcon::Fire, logic.img_fire_points);
}
