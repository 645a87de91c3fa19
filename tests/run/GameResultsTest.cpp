// The results in the whole game, driven from the end of a run: the reward and its count-up with
// the coin bonus and the multiplier, the wallet against the counter, the offers (double,
// five-fold, skip level) through their videos, the difficulty change, the interstitial and the
// menu's return with its game-finished event.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Localization.h"
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "meta/BonusGame.h"
#include "meta/RewardGift.h"
#include "meta/SkinsMenu.h"
#include "run/GameResults.h"
#include "run/IngameFail.h"
#include "run/IngameLogic.h"
#include "run/RewardAnimationHUD.h"
#include "scene/UIKit.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "services/ABTestLogic.h"
#include "services/ServiceManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

constexpr const char* Offer = "UI/GameResults/Content/Offer";
constexpr const char* Next = "UI/GameResults/Content/Next";

// How a run ended, written into the game by End. The tests fill it by position, so the order of
// the fields matters: {true, 3, 4, 2, 1, 0, 1.5f} is a win with 3 coins, 4 kicks, 2 hits, 1 heart
// left, no checkpoint and a multiplier of 1.5.
struct RunEnd {
  bool won = true;
  int coins = 0, kicks = 0, hits = 0, hearts = 3, checkpoints = 0;
  float multiply = 1.f;
};

// Drives the results screen in a loaded game. SetUp gets a run going, End forces its outcome,
// Ready waits for the count-up and Press works the buttons; the tests then compare the wallet, the
// screen's texts and the analytics file.
class Results : public ::testing::Test {
 protected:
  // A run under way about two seconds after the game scene loaded.
  void SetUp() override {
    Log::SetQuiet(true);
    w.services().ads = AdsMode::Watch;
    gw.LoadGameScene();
    logic = IngameLogic::Instance;
    results = GameResults::Instance;
    gw.Run(2.f);
    ASSERT_TRUE(Press("UI/Play/Content/PlayButton"));
    gw.Run(0.1f);
  }
  void TearDown() override { Log::SetQuiet(false); }
  // Brings the layout up to date before pressing and returns whether the press reached the button.
  // The two frames that follow let the game react, so each press also moves time on by 1/30 s.
  bool Press(const char* path) {
    w.ui().UpdateLayout();
    const bool reached = w.ui().Press(path);
    w.Frame(1.f / 60.f);
    w.Frame(1.f / 60.f);
    return reached;
  }
  // The run ends as the finish would end it, and its results start at once (the ball at rest):
  // the runner stands still, so nothing on the lane it would meet can end the run again.
  void End(const RunEnd& r) {
    GamePlayer& p = *MainPlayer::player();
    p.isFinished = true;
    p.SetEnabled(false);
    p.rb->isKinematic = true;
    // Everything the results read has to be in place before ShowResults at the end, which can move
    // level, stars and difficulty on at once: several tests check them straight after End without
    // running a frame.
    logic->coins_count = r.coins;
    logic->kicks_count = r.kicks;
    logic->hit_count = r.hits;
    logic->heart_count = r.hearts;
    logic->checkpoints = r.checkpoints;
    GameData::data->RewardMultiply = r.multiply;
    logic->FinishResult = r.won;
    results->ShowResults();
  }
  bool Ready(float seconds = 5.f) {
    // Both conditions are needed: tests compare wallet and counter right after this, so no step of
    // the count-up may still be due. False when the time runs out.
    return gw.RunUntil([&] { return results->isReadyToNext && !results->IsInvoking("AddRewardGo"); }, seconds);
  }
  // A won level's results lead to the reward gift first; its Continue goes on.
  void PassGift() {
    // A failed ASSERT here returns from this helper, and the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(Up(UIManager::id::RewardGift));
    ASSERT_TRUE(gw.RunUntil([] { return RewardGift::Instance->isReadyToNext; }, 3.f));
    ASSERT_TRUE(Press("UI/RewardGift/Content/Action"));
  }
  int Coins() const { return GameData::data->coins; }
  std::string Shown() const { return std::string(results->text_reward->text()); }
  std::string Term(const char* key) const { return std::string(w.localization().Get(key)); }
  bool Up(UIManager::id id) const { return UIManager::Screen(id)->shown(); }
  // Past the rewarded videos' delay after the scene's load.
  void PastVideoDelay() { gw.Run(StaticValues::RewardAdDisplayDelay); }
  // Reads one JSON object per line and keeps the order written. A missing file gives an empty
  // list, and a line that is not JSON throws and so fails the test.
  std::vector<nlohmann::json> Analytics(const char* event) const {
    std::ifstream in(gw.dataDir + "/analytics.jsonl");
    std::vector<nlohmann::json> out;
    std::string line;
    while (std::getline(in, line)) {
      auto j = nlohmann::json::parse(line);
      if (j["event"] == event) out.push_back(j);
    }
    return out;
  }

  // Must stay above w, which is bound to its world: members are initialised in the order they are
  // declared.
  GameWorld gw;
  World& w = *gw.world;
  IngameLogic* logic = nullptr;
  GameResults* results = nullptr;
};

}  // namespace

TEST(ResultsReward, BaseCoinsPlusKnockDownsAndTheCoinBonusInSinglePrecisionThenTheMultiplier) {
  struct Row {
    int coins, kicks, bonus, reward;
  };
  // In single precision 5 x 0.02 x 10 is 0.99999994 and 10 x 0.02 x 50 is 9.9999994: a coin
  // less than in decimals.
  for (const Row& r : {Row{3, 4, 10, 8}, Row{3, 4, 0, 7}, Row{0, 0, 10, 0}, Row{50, 0, 10, 59}, Row{10, 0, 5, 10},
                       Row{20, 0, 5, 21}}) {
    SCOPED_TRACE(testing::Message() << r.coins << "+" << r.kicks << " bonus " << r.bonus);
    // Each point of bonus adds 2 percent of coins plus kicks, and the fraction is dropped: 7 with
    // a bonus of 10 gives 1.4, so 8 in all; 10 with a bonus of 5 gives 0.99999994, so nothing is
    // added.
    EXPECT_EQ(GameResults::RewardFor(r.coins, r.kicks, r.bonus), r.reward);
  }
  // The multiplier cuts the fraction as well: 1.3 x 7 is 9.1 and pays 9.
  EXPECT_EQ(GameResults::Multiplied(1.5f, 8), 12);
  EXPECT_EQ(GameResults::Multiplied(1.f, 8), 8);
  EXPECT_EQ(GameResults::Multiplied(1.1f, 10), 11);
  EXPECT_EQ(GameResults::Multiplied(1.3f, 7), 9);
}

TEST_F(Results, TheWalletEndsOnTheNumberTheCounterShowsWhateverTheMultiplierAdds) {
  struct Row {
    int coins, kicks, bonus;
    float multiply;
    // The reward after bonus and multiplier, as RewardFor and Multiplied give it: 3 + 4 with a
    // bonus of 10 is 8, times 1.5 is 12; 40 + 6 times 1.2 is 55.2, shown as 55.
    int shown;
  };
  // 1.1 x 10 gains exactly one coin: counted up and paid.
  for (const Row& r : {Row{3, 4, 10, 1.5f, 12}, Row{3, 4, 10, 1.f, 8}, Row{10, 0, 0, 1.1f, 11}, Row{0, 0, 0, 1.3f, 0},
                       Row{40, 6, 0, 1.2f, 55}}) {
    SCOPED_TRACE(testing::Message() << r.coins << "+" << r.kicks << " x" << r.multiply);
    // lvls[2] is where the game keeps the coin bonus. It and the chase mode are set for every row
    // because the rows share one world, which each win moves on to the next level.
    GameData::data->lvls[2] = r.bonus;
    GameData::data->ChaseMode = false;
    const int before = Coins();
    End({true, r.coins, r.kicks, 0, 3, 0, r.multiply});
    ASSERT_TRUE(Ready());
    EXPECT_EQ(results->val_reward, r.shown);
    EXPECT_EQ(Shown(), std::to_string(r.shown) + "<sprite=0>");
    EXPECT_EQ(Coins() - before, r.shown);
    char mul[16];
    // Seven significant digits hide the float's tail: 1.1f is about 1.10000002 as a double but
    // prints as 1.1x, and 1 prints as 1x.
    std::snprintf(mul, sizeof mul, "%.7gx", double(r.multiply));
    EXPECT_EQ(std::string(results->text_reward_mul->text()), mul);
    EXPECT_TRUE(results->anims[2]->IsInState(0, "left"));
    EXPECT_TRUE(results->anims[3]->IsInState(0, "show"));
    gw.Run(1.f);
    EXPECT_EQ(RewardAnimationHUD::Instance->shown[RewardAnimationHUD::Coins], Coins()) << "the fly-in's counter";
  }
}

TEST_F(Results, ThePanelComesUpStepByStepAndTheHeartsTurnIntoStarsColouredByTheHeartsLeft) {
  End({true, 0, 0, 1, 2, 0, 1.f});
  const double t0 = w.time.time;
  std::vector<double> at(6, -1.0);  // banner, stars row, slot 0..2, reward
  auto seen = [&](size_t i, bool now) {
    // Keeps the first time a state is seen. -1 marks one not seen yet, so a step that fails to
    // come also fails the comparison below.
    if (at[i] < 0.0 && now) at[i] = w.time.time - t0;
  };
  while (w.time.time - t0 < 2.5) {
    w.Frame(1.f / 60.f);
    seen(0, results->anims[0]->IsInState(0, "show"));
    seen(1, results->anims[1]->IsInState(0, "show"));
    for (size_t s = 0; s < 3; ++s) seen(2 + s, results->anim_stars[s]->IsInState(0, "show2"));
    seen(5, results->anims[2]->IsInState(0, "show"));
  }
  // The first step runs on the next frame; the rest follow at their own delays.
  const double frame = 1.0 / 60.0;
  const double expected[6] = {0.1, 0.6, 0.75, 0.9, 1.05, 1.7};
  // Each step may come from its own delay up to two frames later. The stars follow each other 0.15
  // s apart, from 0.75 to 1.05.
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(at[i], expected[i] + frame, frame + 1e-6) << i;
  for (size_t s = 0; s < 3; ++s) EXPECT_TRUE(results->anim_hearts[s]->IsInState(0, "hide2")) << s;
  // The hearts left tint the icons themselves: two stars in their own gold, the missed one greyed.
  const auto& tints = SkinsMenu::Instance->color_skin_icons;
  const Vec4 star = ui::IconColor(ui::IconKind::Star);
  EXPECT_EQ(results->img_stars[0]->color, star * tints[0]);
  EXPECT_EQ(results->img_stars[1]->color, star * tints[0]);
  EXPECT_EQ(results->img_stars[2]->color, star * tints[1]);
  EXPECT_EQ(results->img_hearts[2]->color, ui::IconColor(ui::IconKind::Heart) * tints[1]);
  EXPECT_TRUE(Up(UIManager::id::GameResults));
  EXPECT_TRUE(Up(UIManager::id::GameCurrency));
  EXPECT_EQ(std::string(results->text_result->text()), Term("Touchdown"));
}

TEST_F(Results, AChaseLevelOffersFiveFoldAndItsVideoPaysFourTimesMoreThenTheMenuGetsTheNextLevel) {
  GameData& g = *GameData::data;
  g.ChaseMode = true;
  g.lvls[2] = 10;
  const int level = StaticValues::GetCurLvlID();
  const int number = g.cur_lvl_number;
  const int stars = g.stars;
  const int before = Coins();
  End({true, 3, 4, 2, 1, 0, 1.5f});
  EXPECT_EQ(g.cur_lvl_number, number + 1);
  EXPECT_EQ(StaticValues::GetCurLvlID(), level + 1);
  EXPECT_EQ(g.stars, stars + 1);
  ASSERT_TRUE(Ready());
  // 7 coins and kicks plus a bonus of 1 are 8, times 1.5 is 12. The offer adds four times that,
  // 48, which with the 12 already paid makes the 60 checked below.
  EXPECT_EQ(results->offer_reward, 48);
  EXPECT_EQ(std::string(results->text_offer->text()), "<sprite=2>" + Term("reward_5x") + " +48<sprite=0>");
  EXPECT_TRUE(results->img_reward_highlight->activeSelf());
  EXPECT_EQ(std::string(results->text_offer_skip->text()), Term("reward_skip_no"));
  PastVideoDelay();
  ASSERT_TRUE(Press(Offer));
  ASSERT_TRUE(w.services().overlay().playing());
  ASSERT_TRUE(gw.RunUntil([&] { return results->isOffer; }, 3.f));
  EXPECT_FALSE(results->img_reward_highlight->activeSelf());
  EXPECT_EQ(std::string(results->text_offer_skip->text()), Term("Continue"));
  ASSERT_TRUE(Ready());
  EXPECT_EQ(Coins() - before, 60) << "five-fold in all";
  EXPECT_EQ(Shown(), "60<sprite=0>");
  EXPECT_FALSE(results->IsInvoking("ShowAnimOffer")) << "a taken offer's count-up schedules nothing";

  ASSERT_TRUE(Press(Next));
  EXPECT_FALSE(Up(UIManager::id::GameResults));
  PassGift();
  ASSERT_TRUE(gw.RunUntil([&] { return Up(UIManager::id::Play); }, 10.f));
  const auto finished = Analytics("game_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_TRUE(finished[0]["won"].get<bool>());
  // The score depends on the outcome: hits taken after a win, checkpoints passed after a loss. The
  // level is the one the game stands on when the event is sent, here already the next one.
  EXPECT_EQ(finished[0]["score"].get<int>(), 2) << "hearts lost";
  char text[16];
  ServiceManager::LevelText(level + 1, text);
  EXPECT_EQ(finished[0]["level"].get<std::string>(), text);
  EXPECT_EQ(Analytics("game_started").size(), 1u);
}

TEST_F(Results, AFailedLevelWithNoVideoLogsNoRvGoesToTheMenuAndReportsItsCheckpoints) {
  LogCapture log;
  w.services().ads = AdsMode::None;
  GameData& g = *GameData::data;
  const int level = StaticValues::GetCurLvlID();
  // The fail screen's skip leads here.
  logic->checkpoints = 2;
  // With one heart left the next hit is the last, so the run fails through the game's own path and
  // not through End.
  logic->heart_count = 1;
  MainPlayer::player()->PlayerDamage(true);
  IngameFail& fail = *IngameFail::Instance;
  ASSERT_TRUE(gw.RunUntil([&] { return fail.isReadyToNext; }, 3.f));
  ASSERT_TRUE(Press("UI/IngameStars/Content/Skip"));
  EXPECT_FALSE(Up(UIManager::id::IngameStars));
  EXPECT_EQ(std::string(results->text_result->text()), Term("Kicked"));
  EXPECT_EQ(StaticValues::GetCurLvlID(), level);
  ASSERT_TRUE(Ready());
  EXPECT_EQ(results->cur_offer, GameResults::OfferType::loose);
  EXPECT_EQ(std::string(results->text_offer->text()), "<sprite=2>" + Term("reward_skip_lvl"));
  EXPECT_FALSE(results->anims[3]->IsInState(0, "show")) << "no multiplier after a loss";
  PastVideoDelay();
  ASSERT_TRUE(Press(Offer));
  EXPECT_EQ(log.Count("NO RV AVAILABLE"), 1);
  EXPECT_TRUE(results->but_offer->interactable);
  ASSERT_TRUE(Press(Next));
  EXPECT_EQ(log.Count("Interstitial AD is not available"), 1) << "none in the first 45 s";
  EXPECT_TRUE(Up(UIManager::id::Waiting));
  ASSERT_TRUE(gw.RunUntil([&] { return Up(UIManager::id::Play); }, 10.f));
  const auto finished = Analytics("game_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0]["won"].get<bool>());
  EXPECT_EQ(finished[0]["score"].get<int>(), 2) << "checkpoints passed";
  char text[16];
  ServiceManager::LevelText(level, text);
  EXPECT_EQ(finished[0]["level"].get<std::string>(), text);
  EXPECT_EQ(StaticValues::GetCurLvlID(), level);
  (void)g;
}

TEST_F(Results, ASkippedFailedLevelAdvancesAndTheLastOfASeasonCompletesIt) {
  GameData& g = *GameData::data;
  // The last level of a season and the last slot of the list of earlier seasons, so a single
  // advance runs over both ends.
  g.cur_season_lvl_id = StaticValues::SeasonLevelMax - 1;
  g.prev_season_index = StaticValues::PrevSeasonMax - 1;
  const int season = g.cur_season_id;
  const int number = g.cur_lvl_number;
  End({false, 0, 0, 3, 0, 1, 1.f});
  ASSERT_TRUE(Ready());
  EXPECT_EQ(g.cur_lvl_number, number) << "a loss alone does not advance";
  PastVideoDelay();
  ASSERT_TRUE(Press(Offer));
  ASSERT_TRUE(gw.RunUntil([&] { return results->isOffer; }, 3.f));
  EXPECT_EQ(g.cur_lvl_number, number + 1);
  // One past the last level: the season stays there, complete, until the menu sets it back to 0
  // below.
  EXPECT_EQ(g.cur_season_lvl_id, StaticValues::SeasonLevelMax);
  EXPECT_TRUE(g.NewCountry);
  EXPECT_TRUE(g.seasons_done[size_t(season)]);
  EXPECT_EQ(g.prev_seasons[size_t(StaticValues::PrevSeasonMax - 1)], season);
  EXPECT_EQ(g.prev_season_index, 0) << "wraps from 4 to 0";
  EXPECT_TRUE(results->isReadyToNext) << "the next button comes at once";
  ASSERT_TRUE(Press(Next));
  ASSERT_TRUE(gw.RunUntil([&] { return g.cur_season_lvl_id == 0; }, 3.f)) << "the menu starts the next season";
}

TEST_F(Results, TheDifficultyRisesAfterAtMostOneHeartLostUpToThree) {
  GameData& g = *GameData::data;
  struct Row {
    int difficulty, hits, after;
  };
  for (const Row& r : {Row{0, 0, 1}, Row{2, 1, 3}, Row{3, 0, 3}, Row{1, 2, 1}, Row{0, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << r.difficulty << " with " << r.hits << " hits");
    g.difficulty = r.difficulty;
    // Each row is a loss, so a win is not asked for, just 0 or 1 hits. Two or more leave the
    // difficulty where it is, as {1, 2, 1} shows, and 3 is the ceiling.
    End({false, 0, 0, r.hits, 3 - r.hits, 0, 1.f});
    EXPECT_EQ(g.difficulty, r.after);
  }
}

TEST_F(Results, AnInterstitialComesWhenItsConditionsAllowAndTheMenuFollowsItsClose) {
  LogCapture log;
  const InterstitialConditions& c = w.services().interstitialConditions();
  EXPECT_EQ(c.firstInterstitialDelay, 45);
  EXPECT_EQ(c.delayBetweenInterstitials, 40);
  EXPECT_EQ(c.gamesBetweenInterstitials, 3);
  EXPECT_EQ(c.delayAfterRewardedVideo, -1);
  EXPECT_EQ(c.delayBeforeFirstInterstitialOfLaunch, -1);
  EXPECT_EQ(c.delayAfterAppOpen, -1.0);
  // Together with the time SetUp has run, this passes the 45 s before the first interstitial; two
  // other tests that press on sooner get the not-available line instead.
  gw.Run(45.f);
  End({true, 1, 0, 0, 3, 0, 1.f});
  ASSERT_TRUE(Ready());
  ASSERT_TRUE(Press(Next));
  PassGift();
  // Checked right after the gift's Continue: the gift comes first, then the advert, then the wait
  // for the menu.
  EXPECT_TRUE(w.services().overlay().playing());
  EXPECT_EQ(log.Count("Interstitial AD is not available"), 0);
  EXPECT_FALSE(Up(UIManager::id::Waiting)) << "the wait begins when the advert closes";
  ASSERT_TRUE(gw.RunUntil([&] { return !w.services().overlay().playing(); }, 5.f));
  ASSERT_TRUE(gw.RunUntil([&] { return Up(UIManager::id::Play); }, 10.f));
}

TEST_F(Results, ThreeKeysAfterAWinLeadToTheGiftThenTheChestGameThenTheInterstitial) {
  LogCapture log;
  GameData::data->keys = 3;
  End({true, 2, 0, 0, 3, 0, 1.f});
  ASSERT_TRUE(Ready());
  ASSERT_TRUE(Press(Next));
  PassGift();
  EXPECT_EQ(log.Count("Interstitial AD is not available"), 0) << "not yet";
  ASSERT_TRUE(gw.RunUntil([&] { return Up(UIManager::id::BonusGamePreview); }, 1.f));
  // The three keys are spent by the time the preview is up, and three chests are opened below.
  EXPECT_EQ(GameData::data->keys, 0);
  gw.Run(0.5f);
  ASSERT_TRUE(Press("UI/BonusGamePreview/Content/Open"));
  EXPECT_TRUE(Up(UIManager::id::BonusGameChests));
  for (int chest = 0; chest < 3; ++chest) ASSERT_TRUE(Press(("UI/BonusGameChests/Content/Chests/Chest" + std::to_string(chest)).c_str()));
  ASSERT_TRUE(gw.RunUntil([] { return BonusGame::Instance->isReadyToNext; }, 1.f));
  ASSERT_TRUE(Press("UI/BonusGameChests/Content/Continue"));
  // It is too early for an advert to show, but the line appears exactly once, which proves that
  // the interstitial was asked for after the chests and not after the gift.
  EXPECT_EQ(log.Count("Interstitial AD is not available"), 1);
  ASSERT_TRUE(gw.RunUntil([&] { return Up(UIManager::id::Play); }, 10.f));
  EXPECT_FALSE(Up(UIManager::id::RewardGift));
  EXPECT_FALSE(Up(UIManager::id::BonusGameChests));
}
