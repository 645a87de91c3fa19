// The menu's upgrade panel, the shop and the settings screen as the window draws them, in
// Japanese and in English: what a player reads must be drawn, in both scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/UISystem.h"
#include "meta/ShopLogic.h"
#include "meta/UpgradeLogic.h"
#include "run/GameHUD.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "state/GameData.h"
#include "tests/app/WindowGameFixture.h"

namespace {

bool Shown(UIManager::id id) { return UIManager::Screen(id) && UIManager::Screen(id)->shown(); }

// Share of the pixels of a box that differ between two pictures of the same layout.
double Differs(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const size_t i = (size_t(y) * 540 + size_t(x)) * 4;
      if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60) ++n;
    }
  return double(n) / double((x1 - x0) * (y1 - y0));
}

class WindowPrefs : public WindowGame {
 protected:
  // The settings screen opened with the menu's gear, drawn once its show has settled.
  void ShootSettings(World& w, std::vector<uint8_t>& px, const char* png) {
    // The menu's cover fades out after a load; the gear takes a tap once it is gone.
    ASSERT_TRUE(RunUntil(w, [&w] { return w.ui().Press("UI/MainMenu/Content/Settings"); }, 60 * 3));
    ASSERT_TRUE(RunUntil(w, [] { return Shown(UIManager::id::Settings); }, 60 * 3));
    Frames(w, 40);
    Shoot(w, px, png);
    ASSERT_TRUE(w.ui().Press("UI/Settings/Content/Close"));
    ASSERT_TRUE(RunUntil(w, [] { return !Shown(UIManager::id::Settings); }, 60 * 3));
    Frames(w, 30);
  }
};

TEST_F(WindowPrefs, TheUpgradesShopAndSettingsDrawTheirTextsInJapaneseAndInEnglish) {
  Log::SetQuiet(true);
  std::vector<uint8_t> settingsJa, settingsEn;
  {
    const auto world = OpenToMenu("window_prefs_ja", {"--lang", "ja"});
    ASSERT_TRUE(world) << "the menu never offered Play";
    World& w = *world;
    // One upgrade within the wallet (40), one beyond it and offered for a video, one cheap (10).
    GameData& g = *GameData::data;
    g.coins = 100;
    g.lvls = {3, 40, 0};
    UpgradeLogic::Instance->ShowUpgrade(true);  // past the first level, where the menu hides it
    UpgradeLogic::Instance->RefreshUpgrades();
    GameHUD::Instance->UpdateCoins();
    Frames(w, 90);
    std::vector<uint8_t> menu;
    Shoot(w, menu, "window_upgrades_ja.png");
    EXPECT_GT(Colours(menu), 20u) << "the menu with its upgrade panel is not blank";

    // The shop with one free-coins video left today and the gems sold out.
    g.free_coins = 1;
    g.free_gems = 0;
    ASSERT_TRUE(RunUntil(w, [&w] { return w.ui().Press("UI/MainMenu/Content/Shop"); }, 60 * 3));
    ASSERT_TRUE(RunUntil(w, [] { return Shown(UIManager::id::Shop); }, 60 * 3));
    Frames(w, 40);
    std::vector<uint8_t> shop;
    Shoot(w, shop, "window_shop_ja.png");
    EXPECT_GT(Colours(shop), 20u);
    ASSERT_TRUE(w.ui().Press("UI/Shop/Content/Close"));
    ASSERT_TRUE(RunUntil(w, [] { return !Shown(UIManager::id::Shop); }, 60 * 3));
    Frames(w, 30);

    ShootSettings(w, settingsJa, "window_settings_ja.png");
  }
  {
    const auto world = OpenToMenu("window_prefs_en", {"--lang", "en"});
    ASSERT_TRUE(world) << "the menu never offered Play";
    ShootSettings(*world, settingsEn, "window_settings_en.png");
  }
  ASSERT_EQ(settingsJa.size(), settingsEn.size());
  EXPECT_GT(Colours(settingsJa), 20u);
  // The same layout in two scripts: the labels' pixels differ, the rest hardly does.
  EXPECT_GT(Differs(settingsJa, settingsEn, 0, 0, 540, 960), 0.005) << "the texts changed with the language";
  EXPECT_LT(Differs(settingsJa, settingsEn, 0, 0, 540, 960), 0.3) << "the layout did not";
  Log::SetQuiet(false);
}

}  // namespace
