// The reward gift in the whole game: the bar over five won runs and the hand-over of each kind of
// prize, the video that fills a short bar (and one that is skipped), the saved prize across a
// restart, and the packs drawn once no coin skin is left to promise.
#include <gtest/gtest.h>

#include <string>

#include "engine/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "meta/RewardGift.h"
#include "meta/SkinCase.h"
#include "meta/SkinsMenu.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

// Offer plays the video that fills the bar; Action continues, and hands over the prize once the
// bar is full.
constexpr const char* Offer = "UI/RewardGift/Content/Offer";
constexpr const char* Action = "UI/RewardGift/Content/Action";

// Holds a loaded game and a pointer to its gift screen. The pointer belongs to the current world,
// so after replacing gw a test must call Open again before using it.
class Gift : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Open();
  }
  void TearDown() override { Log::SetQuiet(false); }
  // Kept apart from SetUp so that the restart test can run the same steps on its second world.
  void Open() {
    gw.world->services().ads = AdsMode::Watch;
    gw.LoadGameScene();
    gw.Run(2.f);
    gift = RewardGift::Instance;
    ASSERT_NE(gift, nullptr);
  }
  bool Press(const char* path) {
    // Brings the layout up to date first, so the press meets the button where it now stands. The
    // two frames afterwards carry the tap's press and release.
    gw.world->ui().UpdateLayout();
    const bool reached = gw.world->ui().Press(path);
    gw.Run(2.f / 60.f);
    return reached;
  }
  // A won run's gift, its bar animated to the end.
  void ShowAndSettle() {
    gift->Show();
    // Show moves the bar's value on by 20, and isReadyToNext turns true once the animation is
    // over. A failed ASSERT leaves only this helper, so the calling test would still go on.
    ASSERT_TRUE(gw.RunUntil([&] { return gift->isReadyToNext; }, 3.f));
  }
  // A locked skin sold for coins, of a kind.
  int LockedCoinSkin(int kind) const {
    // The position in the list serves as the skin's id, and VerifySkinID picks out the ones that
    // are still locked and sold for coins. -1 tells the caller that none is left.
    const auto& cases = SkinsMenu::Instance->skinCase[size_t(kind)];
    for (size_t id = 0; id < cases.size(); ++id)
      if (SkinsMenu::Instance->VerifySkinID(kind, int(id))) return int(id);
    return -1;
  }
  std::string Progress() const { return std::string(gift->text_progress->text()); }

  GameWorld gw;
  RewardGift* gift = nullptr;
};

}  // namespace

// For each kind of prize the bar climbs 40, 60, 80, 100. Continue must give nothing on the first
// three stops and exactly the promised prize on the last.
TEST_F(Gift, FiveWonRunsFillTheBarAndContinueHandsOverThePrizeOfEachKind) {
  GameData& g = *GameData::data;
  // Picked before the loop, while both are still locked. They are of different kinds, so handing
  // over the body leaves the ball to be won.
  const int body = LockedCoinSkin(RewardGift::body), ball = LockedCoinSkin(RewardGift::ball);
  ASSERT_GE(body, 0);
  ASSERT_GE(ball, 0);
  struct Row {
    int type, value;
  };
  for (const Row& r : {Row{RewardGift::coins_pack, 321}, Row{RewardGift::gems_pack, 7}, Row{RewardGift::body, body},
                       Row{RewardGift::ball, ball}}) {
    SCOPED_TRACE(RewardGift::KindName(r.type));
    // A bar under way after its first won run: its prize is kept, never drawn again.
    g.cur_reward = {r.type, r.value};
    g.cur_reward_progress = 20;
    for (int run = 2; run <= 5; ++run) {
      // Taken again on each run, so the comparison after the press covers that press alone.
      const int coins = g.coins, gems = g.gems;
      ShowAndSettle();
      EXPECT_EQ(g.cur_reward, (std::array<int, 2>{r.type, r.value}));
      EXPECT_EQ(g.cur_reward_progress, 20 * run);
      EXPECT_EQ(Progress(), std::to_string(20 * run) + "%");
      EXPECT_FLOAT_EQ(gift->slider_progress->value(), float(20 * run));
      EXPECT_EQ(gift->but_offer->interactable, run < 5) << "the video is offered while the bar is short";
      EXPECT_EQ(gift->isDone, run == 5);
      // Leaves with the full bar still on screen, so the description can be checked before the
      // press that hands over the prize.
      if (run == 5) break;
      ASSERT_TRUE(Press(Action));
      EXPECT_EQ(g.coins, coins) << "nothing handed over before the bar is full";
      EXPECT_EQ(g.gems, gems);
      // Gives the screen time to leave before the next run shows it again.
      gw.Run(2.f);
    }
    EXPECT_EQ(std::string(gift->text_desc->text()),
              r.type == RewardGift::coins_pack ? "321<sprite=0>"
              : r.type == RewardGift::gems_pack ? "7<sprite=1>"
                                                 : std::string(gw.world->localization().Get("NewSkin")));
    const int coins = g.coins, gems = g.gems;
    ASSERT_TRUE(Press(Action));
    EXPECT_EQ(g.coins - coins, r.type == RewardGift::coins_pack ? 321 : 0);
    EXPECT_EQ(g.gems - gems, r.type == RewardGift::gems_pack ? 7 : 0);
    // Types up to ball are skins, and for these the type is also the index into skins_unlock and
    // cur_skin. For a pack it isn't, so packs must stay out of this branch.
    if (r.type <= RewardGift::ball) {
      EXPECT_EQ(g.skins_unlock[size_t(r.type)][size_t(r.value)], 1);
      EXPECT_EQ(g.cur_skin[size_t(r.type)], r.value) << "equipped";
    }
    // {-1, -1} means no prize is promised; together with a bar at 0 it lets the next gift start
    // afresh.
    EXPECT_EQ(g.cur_reward, (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(g.cur_reward_progress, 0);
    EXPECT_FALSE(UIManager::Screen(UIManager::id::RewardGift)->shown());
    gw.Run(2.f);
  }
}

TEST_F(Gift, AWatchedVideoFillsTheBarAtOnceAndASkippedOneLeavesItAsItWas) {
  GameData& g = *GameData::data;
  // Rewarded videos are offered only after this delay, so without it the presses below would find
  // none to play.
  gw.Run(StaticValues::RewardAdDisplayDelay);
  g.cur_reward = {RewardGift::coins_pack, 300};
  // Showing the gift adds the run's own 20, so the skipped video is measured against 80.
  g.cur_reward_progress = 60;
  gw.world->services().ads = AdsMode::Skip;
  ShowAndSettle();
  ASSERT_TRUE(Press(Offer));
  ASSERT_TRUE(gw.RunUntil([&] { return gift->but_offer->interactable; }, 5.f)) << "live again after the skip";
  EXPECT_EQ(g.cur_reward_progress, 80);
  EXPECT_FALSE(gift->isDone);

  gw.world->services().ads = AdsMode::Watch;
  ASSERT_TRUE(Press(Offer));
  // Both flags are needed: isDone says the bar is full, isReadyToNext that its animation has
  // reached the end and the text can be read.
  ASSERT_TRUE(gw.RunUntil([&] { return gift->isDone && gift->isReadyToNext; }, 5.f));
  EXPECT_EQ(g.cur_reward_progress, 100) << "80 + 100 is cut to a full bar";
  EXPECT_EQ(Progress(), "100%");
  const int coins = g.coins;
  ASSERT_TRUE(Press(Action));
  EXPECT_EQ(g.coins - coins, 300);
}

TEST_F(Gift, ThePromisedPrizeAndTheBarSurviveARestart) {
  // The first show draws the prize and puts the bar at 20, which is what must come back after the
  // restart.
  ShowAndSettle();
  const std::array<int, 2> prize = GameData::data->cur_reward;
  ASSERT_GE(prize[0], 0);
  ASSERT_TRUE(Press(Action));
  ASSERT_TRUE(GameData::data->Save());
  const std::string dir = gw.dataDir;
  // The old world has to go first. The assignment below builds the new one before it replaces gw,
  // and two worlds would then share the static instances.
  gw.world.reset();
  GameWorldOptions o;
  o.dataDir = dir;
  // A different seed, so that an equal prize points to the saved one and not to the same random
  // draw repeated.
  o.seed = 99;
  gw = GameWorld(o);
  Open();
  EXPECT_EQ(GameData::data->cur_reward, prize);
  EXPECT_EQ(GameData::data->cur_reward_progress, 20);
  ShowAndSettle();
  EXPECT_EQ(GameData::data->cur_reward, prize) << "the same prize the next time";
  EXPECT_EQ(Progress(), "40%");
}

// With each listed skin unlocked no coin skin remains to be promised, so the draw has to fall back
// on packs.
TEST_F(Gift, WithNoCoinSkinLeftThePrizeIsAlwaysAPackOfTheRightSize) {
  GameData& g = *GameData::data;
  for (int kind = 0; kind < GameData::SkinKinds; ++kind)
    for (SkinCase* c : SkinsMenu::Instance->skinCase[size_t(kind)]) g.skins_unlock[size_t(kind)][size_t(c->case_id)] = 1;
  int packs[2] = {};
  for (int i = 0; i < 200; ++i) {
    gift->CalculateReward(0);
    // Packs are numbered from coins_pack up and skins lie below it, so this one bound rules out
    // both kinds of skin.
    ASSERT_GE(g.cur_reward[0], RewardGift::coins_pack);
    const bool coins = g.cur_reward[0] == RewardGift::coins_pack;
    ++packs[coins ? 0 : 1];
    // The upper bounds are exclusive: a coin pack holds 250 to 499, a gem pack 5 to 9.
    EXPECT_GE(g.cur_reward[1], coins ? 250 : 5);
    EXPECT_LT(g.cur_reward[1], coins ? 500 : 10);
  }
  // A wide margin on purpose: of 200 draws each sort must take more than 60, which shows a mix
  // without tying the test to exact counts.
  EXPECT_GT(packs[0], 60);
  EXPECT_GT(packs[1], 60);
}
