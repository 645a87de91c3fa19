// The upgrade panel: prices, labels, the maximum, buying with coins and the video offer.
#include <gtest/gtest.h>

#include <array>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/MainMenu.h"
#include "meta/UpgradeLogic.h"
#include "state/GameData.h"
#include "tests/meta/MenuFixture.h"

using flowtest::LogCapture;
using menutest::MenuWorld;

namespace {
// The index matches the slot in lvls, text_lvl, text_price and but_upgrades. It is not checked, so
// it must be 0, 1 or 2.
const char* ButtonPath(int i) {
  static const char* paths[] = {"UI/MainMenu/Content/Upgrades/Upgrade0",
                                "UI/MainMenu/Content/Upgrades/Upgrade1",
                                "UI/MainMenu/Content/Upgrades/Upgrade2"};
  return paths[i];
}

// The menu past its first level, showing the panel for these levels and coins.
void ShowPanel(const std::array<int, 3>& lvls, int coins) {
  // Everything is written before ShowMenuHud, because that call fills the labels from the data.
  // The season level is 1 since the panel stays hidden at 0.
  GameData& g = *GameData::data;
  g.cur_season_lvl_id = 1;
  g.lvls = lvls;
  g.coins = coins;
  MainMenu::Instance->ShowMenuHud();
}
}  // namespace

TEST(UpgradePrice, TenCoinsMorePerLevel) {
  const struct { int lvl, price; } cases[] = {{0, 10}, {1, 20}, {9, 100}, {98, 990}};
  int all = 0;
  for (const auto& c : cases) EXPECT_EQ(UpgradeLogic::GetUpgradePrice(c.lvl), c.price) << c.lvl;
  // The loop buys each level from 0 up to the one before the maximum. The total is 10 * (1 + 2 +
  // ... + 99) = 10 * 4950 = 49500, so it also pins MaxLevel at 99.
  for (int lvl = 0; lvl < UpgradeLogic::MaxLevel; ++lvl) all += UpgradeLogic::GetUpgradePrice(lvl);
  EXPECT_EQ(all, 49500);
}

TEST(UpgradePanel, HiddenOnTheVeryFirstLevelShownAfter) {
  MenuWorld m;
  UpgradeLogic& u = *UpgradeLogic::Instance;
  ASSERT_NE(u.obj_upgrade, nullptr);
  EXPECT_FALSE(u.obj_upgrade->activeSelf());
  GameData::data->cur_season_lvl_id = 1;
  MainMenu::Instance->ShowMenuHud();
  EXPECT_TRUE(u.obj_upgrade->activeSelf());
  EXPECT_EQ(u.text_lvl[0]->text(), "1 Level") << "levels are shown counted from 1";
}

TEST(UpgradePanel, TheLastLevelCostsItsPriceExactlyThenTheUpgradeIsMaxedAndDead) {
  MenuWorld m;
  // Level 98 costs (98 + 1) * 10 = 990, exactly the coins given, so having the bare price must be
  // enough to buy. Level 5 costs 60 and is labelled 6.
  ShowPanel({98, 5, 0}, 990);
  GameData& g = *GameData::data;
  UpgradeLogic& u = *UpgradeLogic::Instance;
  EXPECT_EQ(u.text_lvl[0]->text(), "99 Level");
  EXPECT_EQ(u.text_price[0]->text(), "990<sprite=0>");
  EXPECT_EQ(u.text_lvl[1]->text(), "6 Level");
  EXPECT_EQ(u.text_price[1]->text(), "60<sprite=0>");

  ASSERT_TRUE(m.Press(ButtonPath(0)));
  EXPECT_EQ(g.coins, 0);
  EXPECT_EQ(g.lvls[0], 99);
  // unlock_price still holds what was just paid, even though the label has already moved on to
  // "-".
  EXPECT_EQ(u.unlock_price, 990);
  EXPECT_EQ(u.text_lvl[0]->text(), m.world().localization().Get("upg_max"));
  EXPECT_EQ(u.text_price[0]->text(), "-");
  EXPECT_FALSE(u.but_upgrades[0]->interactable);
  EXPECT_FALSE(m.Press(ButtonPath(0))) << "a maxed upgrade's button takes no tap";
  EXPECT_EQ(g.lvls[0], 99);
  // The others are now out of reach: offered for a video, still live.
  EXPECT_EQ(u.text_price[1]->text(), "<sprite=2> Free");
  EXPECT_TRUE(u.but_upgrades[1]->interactable);
}

TEST(UpgradePanel, AnUnaffordableLevelIsOfferedForAVideoOnlyAfterTheOfferHasShownABit) {
  LogCapture log;
  MenuWorld m;
  m.WaitForVideos();
  // Level 3 costs 40, so 39 coins fall one short and the third upgrade turns into a video offer.
  // The wait for videos comes first, so that it does not use up the 1.5 s that start with this
  // refresh.
  ShowPanel({0, 0, 3}, 39);
  GameData& g = *GameData::data;
  UpgradeLogic& u = *UpgradeLogic::Instance;
  const Services& services = m.world().services();
  EXPECT_EQ(u.text_price[2]->text(), "<sprite=2> Free");

  // Within 1.5 s of the refresh: nothing, and no coins are taken.
  ASSERT_TRUE(m.Press(ButtonPath(2)));
  EXPECT_FALSE(services.overlay().playing());
  // The early tap does reach the button, as Press returns true; the refusal shows only in the log
  // and in the unchanged level and coins.
  EXPECT_EQ(log.Count("NO RV AVAILABLE"), 1);
  EXPECT_EQ(g.lvls[2], 3);
  EXPECT_EQ(g.coins, 39);

  m.gw.Run(1.5f);
  ASSERT_TRUE(m.Press(ButtonPath(2)));
  ASSERT_TRUE(services.overlay().playing());
  EXPECT_EQ(services.overlay().placement, "rewardedUpgrade");
  m.WatchVideo();
  EXPECT_EQ(g.lvls[2], 4);
  EXPECT_EQ(g.coins, 39) << "a watched video pays the level, not coins";
  EXPECT_EQ(u.text_lvl[2]->text(), "5 Level");

  // A skipped video: no level.
  m.world().services().ads = AdsMode::Skip;
  // The delay is waited out again after the first video, so that this tap opens a second one and
  // the missing level can only come from the skip.
  m.gw.Run(1.6f);
  ASSERT_TRUE(m.Press(ButtonPath(2)));
  m.WatchVideo();
  EXPECT_EQ(log.Count("RV SKIPPED"), 1);
  EXPECT_EQ(g.lvls[2], 4);
}

// The upgrades wait for their own panel timer alone: an offer tapped 3.5 s after the game scene
// loaded, 2 s after the panel showed it, plays its video, where it used to wait for the scene's
// 5 s like the other offers.
TEST(UpgradePanel, AnUpgradesVideoWaitsForThePanelTimerNotForTheScenesDelay) {
  LogCapture log;
  MenuWorld m;  // 1.5 s after the load
  ShowPanel({0, 0, 3}, 0);
  m.gw.Run(1.8f);
  ASSERT_TRUE(m.Press(ButtonPath(2)));  // 0.2 s more, then the tap
  const Services& services = m.world().services();
  ASSERT_TRUE(services.overlay().playing());
  EXPECT_EQ(services.overlay().placement, "rewardedUpgrade");
  EXPECT_EQ(log.Count("NO RV AVAILABLE"), 0);
  m.WatchVideo();
  EXPECT_EQ(GameData::data->lvls[2], 4);
}
