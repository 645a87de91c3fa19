// The fail screen in the whole game: knocked down with hearts left, the retry offer with its
// rewarded video (refused too early, skipped, watched) and the skip into the results.
#include <gtest/gtest.h>

#include <array>

#include "engine/Localization.h"
#include "engine/anim/Animator.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "run/GameResults.h"
#include "run/IngameFail.h"
#include "run/IngameLogic.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "services/AdsManager.h"
#include "state/StaticValues.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

constexpr const char* Offer = "UI/IngameStars/Content/Offer";
constexpr const char* Skip = "UI/IngameStars/Content/Skip";

// Each test starts from a real run begun through the menu, then uses KnockDown to set the hearts
// and end the attempt. The waits that follow are measured from that moment, and the two frames
// each Press runs count toward them.
class FailFlow : public ::testing::Test {
 protected:
  // A run under way about two seconds after the game scene loaded.
  void SetUp() override {
    Log::SetQuiet(true);
    w.services().ads = AdsMode::Watch;
    gw.LoadGameScene();
    // The singletons are looked up only after the scene has loaded, since loading it is what
    // creates them.
    player = MainPlayer::player();
    logic = IngameLogic::Instance;
    fail = IngameFail::Instance;
    gw.Run(2.f);
    ASSERT_TRUE(Press("UI/Play/Content/PlayButton"));
    gw.Run(0.1f);
    ASSERT_TRUE(player->isRun);
  }
  void TearDown() override { Log::SetQuiet(false); }
  // A finger's tap: the click lands two frames later.
  bool Press(const char* path) {
    // The layout is brought up to date first so that the tap is judged against the screen as it
    // stands now. The result says whether the tap reached the button, which is how a test shows
    // that a button is not yet active.
    w.ui().UpdateLayout();
    const bool reached = w.ui().Press(path);
    w.Frame(1.f / 60.f);
    w.Frame(1.f / 60.f);
    return reached;
  }
  // An unbreakable obstacle's contact: a heart lost and the attempt over, whatever is left.
  void KnockDown(int heartsBefore) {
    // The count is the one before the blow: PlayerDamage takes a heart itself, so 1 leads to the
    // retry offer and 3 leaves two. The ASSERT leaves only this helper when it fails, and the
    // calling test goes on.
    logic->heart_count = heartsBefore;
    player->PlayerDamage(true);
    ASSERT_TRUE(player->isKicked);
  }
  bool Shown(UIManager::id id) const { return UIManager::Screen(id)->shown(); }
  // All three conditions matter, because a knocked-down runner may still have isRun set.
  bool Running() const { return player->isRun && player->enabled() && !player->isKicked; }
  std::string Term(const char* key) const { return std::string(w.localization().Get(key)); }

  GameWorld gw;
  // This reference is bound from gw, so it has to be declared after it; members are initialised in
  // the order of declaration.
  World& w = *gw.world;
  GamePlayer* player = nullptr;
  IngameLogic* logic = nullptr;
  IngameFail* fail = nullptr;
};

}  // namespace

// The second pass knocks the runner down again in the same run, right after its return, so
// hit_count keeps growing and is compared with its value before the blow. Checks at 1.45 s and
// 1.55 s bracket the 1.5 s wait.
TEST_F(FailFlow, KnockedDownWithHeartsLeftSaysOuchAndGoesOnFromTheRestorePointAfter15Seconds) {
  for (const int before : {3, 2}) {
    SCOPED_TRACE(before);
    const int hits = logic->hit_count;
    KnockDown(before);
    EXPECT_EQ(logic->heart_count, before - 1);
    EXPECT_EQ(logic->hit_count, hits + 1);
    EXPECT_TRUE(Shown(UIManager::id::IngameStars));
    EXPECT_EQ(std::string(fail->text_kicked_stat->text()), Term("kicked_ouch"));
    EXPECT_TRUE(fail->anims[0]->IsInState(0, "show"));
    for (size_t i = 1; i < fail->anims.size(); ++i) EXPECT_TRUE(fail->anims[i]->IsInState(0, "off")) << i;
    EXPECT_FALSE(fail->but_offer->interactable);
    EXPECT_FALSE(fail->but_skip->interactable);
    EXPECT_TRUE(fail->anim_offer->IsInState(0, "Disabled"));
    gw.Run(1.45f);
    EXPECT_FALSE(Running());
    gw.Run(0.1f);
    ASSERT_TRUE(Running());
    EXPECT_TRUE(player->isRestored);
    EXPECT_TRUE(player->isFlicker);
    EXPECT_GE(player->currentPosition.z, player->restorePosition.z);
    EXPECT_LT(player->currentPosition.z, player->restorePosition.z + 6.f);  // under 0.1 s of running
    EXPECT_FALSE(Shown(UIManager::id::IngameStars));
    EXPECT_TRUE(Shown(UIManager::id::IngameHUD));
    EXPECT_FALSE(fail->but_offer->interactable) << "no offer while hearts remain";
    EXPECT_EQ(logic->heart_count, before - 1);
  }
}

// Counted from the blow, the offer is dead at 1.45 s and live at 1.55 s. The refused tap on Skip
// takes two frames, to about 1.58 s, still short of the 1.8 s when the skip is due; 0.3 s more
// makes about 1.88 s and it is ready.
TEST_F(FailFlow, TheOfferComesAfterTheLastHeartItsSkipAThirdOfASecondLaterAndAnEarlyVideoIsRefused) {
  LogCapture log;
  KnockDown(1);
  EXPECT_EQ(std::string(fail->text_kicked_stat->text()), Term("kicked_no_stars"));
  gw.Run(1.45f);
  EXPECT_FALSE(fail->but_offer->interactable);
  gw.Run(0.1f);
  EXPECT_TRUE(fail->but_offer->interactable);
  EXPECT_TRUE(fail->anim_offer->IsInState(0, "Normal"));
  EXPECT_FALSE(Press(Skip)) << "the skip is not active for the first 0.3 s";
  EXPECT_FALSE(fail->isReadyToNext);
  gw.Run(0.3f);
  EXPECT_TRUE(fail->but_skip->interactable);
  EXPECT_TRUE(fail->isReadyToNext);
  EXPECT_EQ(std::string(fail->text_offer_skip->text()), Term("reward_skip_no"));

  // About 3.7 s after the scene loaded: the services have a video, but it is too early.
  ASSERT_LT(w.time.unscaledTime - AdsManager::Instance->sceneLoadedTime, StaticValues::RewardAdDisplayDelay);
  // Together with the line above this pins the cause of the refusal: a video is there, so only the
  // delay since the scene loaded can turn the tap down.
  ASSERT_TRUE(w.services().IsRewardedVideoAvailable());
  ASSERT_TRUE(Press(Offer));
  EXPECT_EQ(log.Count("NO RV AVAILABLE"), 1);
  EXPECT_TRUE(fail->but_offer->interactable) << "the offer is live again";
  EXPECT_FALSE(w.services().overlay().playing());
  EXPECT_EQ(logic->heart_count, 0);
}

// The same offer is used twice. A skipped video gives no hearts and puts the offer back, which
// lets the second tap, now with a video watched to its end, refill them.
TEST_F(FailFlow, AWatchedRetryRefillsTheHeartsAndTheRunnerGoesOnAndASkippedVideoLeavesTheOffer) {
  LogCapture log;
  KnockDown(1);
  ASSERT_TRUE(gw.RunUntil([&] { return fail->isReadyToNext; }, 3.f));
  gw.Run(StaticValues::RewardAdDisplayDelay);  // well past the delay after the load

  w.services().ads = AdsMode::Skip;
  ASSERT_TRUE(Press(Offer));
  EXPECT_FALSE(fail->but_offer->interactable);
  gw.Run(0.1f);
  EXPECT_EQ(log.Count("RV SKIPPED"), 1);
  EXPECT_TRUE(fail->but_offer->interactable);
  EXPECT_EQ(logic->heart_count, 0);

  w.services().ads = AdsMode::Watch;
  ASSERT_TRUE(Press(Offer));
  ASSERT_TRUE(w.services().overlay().playing());
  ASSERT_TRUE(gw.RunUntil([&] { return logic->heart_count == 3; }, 3.f));
  // The frame on which the hearts return is the zero point for all the times measured below.
  const double watched = w.time.time;
  EXPECT_FALSE(fail->but_offer->interactable);
  EXPECT_FALSE(fail->but_skip->interactable) << "no skip after a watched video";
  EXPECT_TRUE(fail->anims[0]->IsInState(0, "hide"));
  EXPECT_TRUE(fail->anims[1]->IsInState(0, "show"));
  // Minus one means the heart has not been seen yet. A heart that never shows keeps it and fails
  // the comparison, and only the first frame in the show state is recorded.
  std::array<double, 3> heartAt{-1.0, -1.0, -1.0};
  while (!Running() && w.time.time - watched < 3.0) {
    w.Frame(1.f / 60.f);
    for (size_t i = 0; i < 3; ++i)
      if (heartAt[i] < 0.0 && fail->anims[i + 2]->IsInState(0, "show")) heartAt[i] = w.time.time - watched;
  }
  const double resetAt = w.time.time - watched;
  // The three hearts start 0.15 s apart from 0.5 s on, and the runner goes at 1.5 s. A step can
  // only be seen on a frame, hence the tolerance of one frame plus a trace for rounding.
  const double expected[3] = {0.5, 0.65, 0.8};
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(heartAt[i], expected[i], 1.0 / 60.0 + 1e-6) << i;
  EXPECT_NEAR(resetAt, 1.5, 1.0 / 60.0 + 1e-6);
  ASSERT_TRUE(Running());
  EXPECT_TRUE(player->isFlicker);
  EXPECT_EQ(logic->heart_count, 3);
  EXPECT_FALSE(Shown(UIManager::id::IngameStars));
}

// Skipping leads through two more screens, each waited for before it is tapped: the results must
// report isReadyToNext before Next is pressed, and Play has to show again before the runner's
// reset state is read.
TEST_F(FailFlow, SkippingTheOfferEndsTheRunInTheResultsAndTheMenuComesBack) {
  KnockDown(1);
  ASSERT_TRUE(gw.RunUntil([&] { return fail->isReadyToNext; }, 3.f));
  ASSERT_TRUE(Press(Skip));
  EXPECT_FALSE(fail->isReadyToNext);
  fail->SkipOffer();  // a second tap while the panel goes changes nothing
  EXPECT_FALSE(Shown(UIManager::id::IngameStars));
  // A skipped offer counts as a lost run.
  EXPECT_FALSE(logic->FinishResult);
  GameResults& results = *GameResults::Instance;
  ASSERT_TRUE(gw.RunUntil([&] { return results.isReadyToNext; }, 5.f));
  EXPECT_TRUE(Shown(UIManager::id::GameResults));
  ASSERT_TRUE(Press("UI/GameResults/Content/Next"));
  EXPECT_FALSE(Shown(UIManager::id::IngameHUD));
  ASSERT_TRUE(gw.RunUntil([&] { return Shown(UIManager::id::Play); }, 5.f));
  EXPECT_FALSE(player->isKicked) << "the level is prepared again";
  EXPECT_FALSE(player->isRun);
}
