// The reward fly-in over the game's own screen: how many pooled icons a burst flies, a burst
// taking over icons still in the air, and the counter that ends on the wallet's balance.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "run/RewardAnimationHUD.h"
#include "run/RewardAnimationIcon.h"
#include "state/CurrencyManager.h"
#include "state/GameData.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

class FlyIn : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    gw.LoadGameScene();
    gw.Run(2.f);
    hud = RewardAnimationHUD::Instance;
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override { Log::SetQuiet(false); }
  // Icons are pooled and never removed from the list, so the enabled ones are those in the air.
  int Flying() const {
    int n = 0;
    for (const RewardAnimationIcon* icon : hud->reward_coins) n += icon->enabled();
    return n;
  }
  std::string Counter(int kind) const { return std::string(hud->text_counters[size_t(kind)]->text()); }

  GameWorld gw;
  RewardAnimationHUD* hud = nullptr;
};

}  // namespace

// One coin does not mean one icon: 150 coins fly the whole pool, 3 fly three icons, and 0 or -4
// fly none and leave the counter hidden. The counter must still end on the full balance, however
// few icons carried it.
TEST_F(FlyIn, ABurstFliesAtMostThePoolAndTheCounterLandsOnTheWallet) {
  const int pool = int(hud->reward_coins.size());
  ASSERT_GT(pool, 3);
  struct Row {
    int count, icons;
  };
  for (const Row& r : {Row{150, pool}, Row{3, 3}, Row{0, 0}, Row{-4, 0}}) {
    SCOPED_TRACE(r.count);
    hud->ShowRewardCoins(r.count, Vec3(0.f, -300.f, 0.f));
    // The wallet is paid after the burst starts, and not at all for the rows without a reward, so
    // those rows also show that the counter keeps the old balance.
    if (r.count > 0) CurrencyManager::Instance->AddCoins(r.count);
    gw.Run(1.f / 60.f);
    EXPECT_EQ(Flying(), r.icons);
    EXPECT_EQ(hud->counters[RewardAnimationHUD::Coins]->activeSelf(), r.icons > 0);
    gw.Run(1.5f);
    EXPECT_EQ(Flying(), 0) << "every icon switches itself off";
    EXPECT_EQ(hud->shown[RewardAnimationHUD::Coins], GameData::data->coins);
    EXPECT_FALSE(hud->counters[RewardAnimationHUD::Coins]->activeSelf());
  }
  EXPECT_EQ(Counter(RewardAnimationHUD::Coins), std::to_string(GameData::data->coins) + "<sprite=0>");
}

TEST_F(FlyIn, TheCounterCountsUpAsIconsLandAndNeverPassesTheWallet) {
  const int before = GameData::data->gems;
  hud->ShowRewardGems(8, Vec3(0.f));
  CurrencyManager::Instance->AddGems(8);
  // The wallet already holds the 8 gems here, yet the shown number is still the old one, as no
  // icon has landed.
  int last = hud->shown[RewardAnimationHUD::Gems];
  EXPECT_EQ(last, before);
  // Ninety frames are 1.5 s, enough for the whole burst. Checking each frame catches a counter
  // that steps back or overshoots for a moment and still ends on the right number.
  for (int i = 0; i < 90; ++i) {
    gw.Run(1.f / 60.f);
    const int now = hud->shown[RewardAnimationHUD::Gems];
    EXPECT_GE(now, last);
    EXPECT_LE(now, before + 8);
    last = now;
  }
  EXPECT_EQ(last, before + 8);
  EXPECT_EQ(Counter(RewardAnimationHUD::Gems), std::to_string(before + 8) + "<sprite=1>");
}

// The second burst takes over icon 0 while it is still flying from the first. At 0.3 + 0.6 = 0.9 s
// after the first burst the icon must still be on, as only 0.6 s of its new flight have passed. No
// coins are lost by the takeover: the counter ends on 5 + 2 = 7 more.
TEST_F(FlyIn, ASecondBurstInTheFirstHalfSecondRestartsTheSameIconsFromTheNewPoint) {
  const int before = GameData::data->coins;
  hud->ShowRewardCoins(5, Vec3(-400.f, 0.f, 0.f));
  CurrencyManager::Instance->AddCoins(5);
  gw.Run(0.3f);
  RewardAnimationIcon& first = *hud->reward_coins[0];
  ASSERT_TRUE(first.enabled());
  hud->ShowRewardCoins(2, Vec3(400.f, 0.f, 0.f));
  CurrencyManager::Instance->AddCoins(2);
  EXPECT_FLOAT_EQ(first.timer, 0.f);
  EXPECT_FALSE(first.isFading);
  // The icon starts at least start_min to the right of the burst's point; the extra 1 is slack.
  EXPECT_GT(first.thisTransform->localPosition().x, 400.f + first.start_min - 1.f) << "starts at the new point";
  gw.Run(0.6f);
  EXPECT_TRUE(first.enabled()) << "the first burst's switch-off was cancelled";
  gw.Run(1.f);
  EXPECT_EQ(Flying(), 0);
  EXPECT_EQ(hud->shown[RewardAnimationHUD::Coins], before + 7);
}
