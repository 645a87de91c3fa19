// The free-currency shop: videos pay within today's allowance, which the day counter refills.
#include <gtest/gtest.h>

#include "engine/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/ShopLogic.h"
#include "run/RewardAnimationHUD.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "scene/GameScenes.h"
#include "state/GameData.h"
#include "tests/meta/MenuFixture.h"

using flowtest::GameWorldOptions;
using flowtest::LogCapture;
using menutest::MenuWorld;

namespace {
// These are the buttons of the Standard layout. The fields ending in _ch belong to a second
// layout, which is checked through ShopLogic.
constexpr const char* Coins = "UI/Shop/Content/Panel/Standard/FreeCoins/Get";
constexpr const char* Gems = "UI/Shop/Content/Panel/Standard/FreeGems/Get";
}  // namespace

// Uses up the three coin videos on a fixed date, reopens the shop, then starts the saved game one
// day later.
TEST(Shop, CoinVideosPayUntilTheDaysAllowanceIsUsedAndTheNextDayRefillsIt) {
  LogCapture log;
  GameWorldOptions o;
  o.date = "2026-03-01";
  std::string dataDir;
  {
    MenuWorld m(o);
    dataDir = m.gw.dataDir;
    // Videos aren't available in the first seconds after loading; a press before that pays
    // nothing.
    m.WaitForVideos();
    ASSERT_TRUE(m.Press("UI/MainMenu/Content/Shop"));
    EXPECT_TRUE(UIManager::Screen(UIManager::id::Shop)->shown());
    ShopLogic& shop = *ShopLogic::Instance;
    GameData& g = *GameData::data;
    const Localization& loc = m.world().localization();
    const std::string get = "<sprite=2>" + std::string(loc.Get("Get"));
    const std::string today = std::string(loc.Get("iap_todayfreecoins")) + " ";
    EXPECT_EQ(shop.text_freeCoins->text(), get);
    EXPECT_EQ(shop.text_freeCoinsDesc->text(), today + "3/3");
    const int coins = g.coins;
    // Each video watched adds FreeCoins and takes one claim: after the second the balance is up by
    // twice FreeCoins and the label reads "1/3".
    for (int watched = 1; watched <= 3; ++watched) {
      ASSERT_TRUE(m.Press(Coins)) << "video " << watched;
      // Read between the press and WatchVideo, while the overlay is still up for this offer.
      EXPECT_EQ(m.world().services().overlay().placement, "rewardedFreeCoins");
      m.WatchVideo();
      EXPECT_EQ(g.coins, coins + watched * ShopLogic::FreeCoins);
      EXPECT_EQ(g.free_coins, 3 - watched);
      EXPECT_EQ(shop.text_freeCoinsDesc->text(), today + std::to_string(3 - watched) + "/3");
      EXPECT_EQ(shop.text_freeCoinsDesc_ch->text(), shop.text_freeCoinsDesc->text()) << "both layouts alike";
    }
    EXPECT_EQ(shop.text_freeCoins->text(), loc.Get("OutStock"));
    EXPECT_FALSE(shop.but_freeCoins->interactable);
    EXPECT_FALSE(shop.but_freeCoins_ch->interactable);
    // Press reports false because the button can't be used any more, so no fourth video starts.
    EXPECT_FALSE(m.Press(Coins)) << "the button is the allowance's guard";
    EXPECT_TRUE(shop.but_freeGems->interactable) << "the gem offer has its own allowance";

    // Closing and opening again on the same day changes nothing.
    ASSERT_TRUE(m.Press("UI/Shop/Content/Close"));
    ASSERT_TRUE(m.Press("UI/MainMenu/Content/Shop"));
    EXPECT_EQ(g.free_coins, 0);
    // Ends the first day's session; the world is destroyed with the block, before the next one
    // opens the same directory.
    QuitGame(m.world());
  }
  o.date = "2026-03-02";
  o.dataDir = dataDir;
  MenuWorld next(o);
  EXPECT_EQ(GameData::data->free_coins, 3);
  // The gem claim wasn't used the day before. It is still 1 and not 2, so the refill sets the
  // allowance and doesn't add to what was left.
  EXPECT_EQ(GameData::data->free_gems, 1);
}

// Follows the gem offer through a press with no video, a skipped one and a watched one. Only the
// last may change the balance and the claim.
TEST(Shop, AGemVideoPaysFiveOnceADayAndSkippedOrEarlyVideosPayNothing) {
  LogCapture log;
  MenuWorld m;
  GameData& g = *GameData::data;
  ASSERT_TRUE(m.Press("UI/MainMenu/Content/Shop"));
  // The scene loaded less than 5 s ago: no video.
  ASSERT_TRUE(m.Press(Gems));
  // The press did reach the button, so the missing overlay is the offer's own answer, logged once.
  EXPECT_FALSE(m.world().services().overlay().playing());
  EXPECT_EQ(log.Count("NO RV AVAILABLE"), 1);

  m.WaitForVideos();
  m.world().services().ads = AdsMode::Skip;
  ASSERT_TRUE(m.Press(Gems));
  m.WatchVideo();
  EXPECT_EQ(log.Count("RV SKIPPED"), 1);
  EXPECT_EQ(g.gems, 0);
  // The claim is taken with the payout and not with the press, so the player can try again at
  // once.
  EXPECT_EQ(g.free_gems, 1) << "a skipped video uses no claim";

  m.world().services().ads = AdsMode::Watch;
  ASSERT_TRUE(m.Press(Gems));
  m.WatchVideo();
  EXPECT_EQ(g.gems, ShopLogic::FreeGems);
  EXPECT_EQ(g.free_gems, 0);
  // The gems fly from the offer to the counter, which ends on the balance.
  const RewardAnimationHUD& fly = *RewardAnimationHUD::Instance;
  // Right after the video the gems are paid but still on their way on screen, so flying is above 0
  // while the balance is already final.
  EXPECT_GT(fly.flying[RewardAnimationHUD::Gems], 0);
  m.gw.Run(2.f);
  EXPECT_EQ(fly.flying[RewardAnimationHUD::Gems], 0);
  // Two seconds later nothing is flying and the shown number has caught up with the balance.
  EXPECT_EQ(fly.shown[RewardAnimationHUD::Gems], g.gems);
  ShopLogic& shop = *ShopLogic::Instance;
  EXPECT_EQ(shop.text_freeGemsDesc->text(),
            std::string(m.world().localization().Get("iap_todayfreegems")) + " 0/1");
  EXPECT_FALSE(shop.but_freeGems->interactable);

  // The offer itself does not look at the allowance: only its button does.
  shop.GetGems();
  m.WatchVideo();
  EXPECT_EQ(g.gems, 2 * ShopLogic::FreeGems);
  // GetGems pays again with no claim left and takes the count from 0 to -1. Code that calls it
  // must check the allowance first, as the button does.
  EXPECT_EQ(g.free_gems, -1);
}
