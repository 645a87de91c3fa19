// The upgrade panel on the main menu ("Content/Upgrades"), above Play: one button per upgrade
// ("Upgrade0" the throw, "Upgrade1" the fire rush, "Upgrade2" the coin bonus) with its title,
// its level and its price.
#include <string>

#include "engine/GameObject.h"
#include "engine/LocalizationTerm.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/UpgradeLogic.h"
#include "scene/GameSceneParts.h"
#include "scene/UIKit.h"

namespace {
constexpr const char* Titles[UpgradeLogic::Count] = {"upg_throw", "upg_fire", "upg_coins"};
constexpr unsigned Colors[UpgradeLogic::Count] = {0x2b6cb0, 0xd9572b, 0xc9971c};
}  // namespace

void LayoutUpgrades(World& w, GameObject& menuScreen, UpgradeLogic& upgrades) {
  GameObject& panel = ui::Element(w, menuScreen, "Upgrades", {0.5f, 0.f}, {1000.f, 280.f}, {0.f, 800.f});
  upgrades.obj_upgrade = &panel;
  const Vec2 centre(0.5f);
  for (int i = 0; i < UpgradeLogic::Count; ++i) {
    const std::string name = "Upgrade" + std::to_string(i);
    GameObject& o = ui::Element(w, panel, name.c_str(), centre, {310.f, 270.f}, {float(i - 1) * 335.f, 0.f});
    o.AddComponent<Image>().color = ui::Rgb(Colors[i]);
    Button& b = o.AddComponent<Button>();
    b.onClick.AddListener([&upgrades, i] { upgrades.UpgradeItem(i); });
    upgrades.but_upgrades[size_t(i)] = &b;
    ui::Icon(w, o, "Icon", {1.f, 1.f}, {56.f, 56.f}, {-34.f, -34.f}, ui::IconKind::Upgrades);
    LocalizationTerm::Bind(ui::Label(w, o, "Title", centre, {230.f, 80.f}, {-20.f, 85.f}, 40.f, ""),
                           Titles[i]);
    upgrades.text_lvl[size_t(i)] = &ui::Label(w, o, "Level", centre, {290.f, 70.f}, {0.f, 10.f}, 38.f, "");
    upgrades.text_price[size_t(i)] =
        &ui::Label(w, o, "Price", centre, {290.f, 90.f}, {0.f, -75.f}, 52.f, "", ui::Rgb(0xfff3c4));
  }
}
