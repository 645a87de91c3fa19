#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "run/IngameLogic.h"
#include "scene/RunnerScene.h"
#include "scene/UIKit.h"

namespace {

constexpr float Icon = 84.f;
constexpr float Gap = 12.f;

// A row of icons starting at the group's left edge: a disc painted by the run state, with a
// symbol over it that says what it counts.
GameObject& Row(World& w, GameObject& screen, const char* name, float y, int count, const char* symbol,
                const Vec4& symbolColor, std::vector<Image*>& icons) {
  const float width = float(count) * Icon + float(count - 1) * Gap;
  GameObject& group = ui::Element(w, screen, name, Vec2(0.f, 1.f), Vec2(width, Icon), Vec2(40.f + width * 0.5f, y));
  for (int i = 0; i < count; ++i) {
    const std::string iconName = "Icon" + std::to_string(i);
    const Vec2 at(float(i) * (Icon + Gap) + Icon * 0.5f, Icon * 0.5f);
    Image& disc = ui::Box(w, group, iconName.c_str(), Vec2(0.f), Vec2(Icon), at, Vec4(1.f), "disc");
    ui::Label(w, disc.gameObject(), "Symbol", Vec2(0.5f), Vec2(Icon), Vec2(0.f), Icon * 0.6f, symbol, symbolColor);
    icons.push_back(&disc);
  }
  return group;
}

}  // namespace

void LayoutIngameHUD(World& w, GameObject& screen, IngameLogic& logic) {
  logic.img_hearts.clear();
  logic.img_keys.clear();
  logic.img_fire_points.clear();
  logic.color_items = {Vec4(1.f), ui::Rgb(0x404040, 0.45f)};
  logic.obj_health = &Row(w, screen, "Health", -150.f, 3, "\xe2\x99\xa5", ui::Rgb(0xe0284a), logic.img_hearts);
  Row(w, screen, "Keys", -250.f, 3, "\xe2\x97\x86", ui::Rgb(0xd9a400), logic.img_keys);
  logic.obj_fires = &Row(w, screen, "Fires", -350.f, 5, "\xe2\x96\xb2", ui::Rgb(0xff6a00), logic.img_fire_points);
}
