// The head-up display: the level label by level kind, the counters with the wallet's count-up,
// and the progress bar from the level's load through a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "run/GameHUD.h"
#include "state/CurrencyManager.h"
#include "state/GameData.h"
#include "tests/run/HudWorld.h"

using GameHUDTest = HudWorld;

// Sets GameData directly or moves the balance through CurrencyManager, then reads what the head-up
// display shows in its texts, sprites and slider. The label tests see the result of a direct
// update call. The counter and progress tests step frames, because those displays catch up over
// time while the balance and the runner's position are already ahead of them.
TEST_F(GameHUDTest, TheLevelLabelNamesTheKindOfTheLevelInItsSeasonAndItsNumber) {
  GameHUD& hud = *GameHUD::Instance;
  const struct {
    int seasonLevel, levelNumber;
    const char* label;
    const char* sprite;
  } cases[] = {{0, 0, "Match<size=30> Level 1", "disc"},  {2, 2, "Bonus<size=30> Level 3", "coin"},
               {5, 14, "Boss<size=30> Level 15", "star"}, {8, 26, "World<size=30> Level 27", "ring"},
               {3, 9, "Match<size=30> Level 10", "disc"}, {7, 106, "Match<size=30> Level 107", "disc"}};
  // The number is stored from zero and shown from one, so 26 reads "Level 27". The place in the
  // season picks the word and the sprite: 2, 5 and 8 have their own, while 0, 3 and 7 are plain
  // matches.
  for (const auto& c : cases) {
    GameData::data->cur_season_lvl_id = c.seasonLevel;
    GameData::data->cur_lvl_number = c.levelNumber;
    hud.UpdateLevel();
    EXPECT_EQ(hud.text_level->text(), c.label);
    EXPECT_EQ(hud.img_level->sprite, c.sprite) << c.label;
    EXPECT_EQ(hud.CurrentLvl(), c.levelNumber + 1);
  }
  // The menu's show refreshes it.
  GameData::data->cur_season_lvl_id = 5;
  // Number 4 would be place 4 of a season, yet the label must say Boss: the kind comes from the
  // stored place 5, not from the number.
  GameData::data->cur_lvl_number = 4;
  hud.Show();
  EXPECT_EQ(hud.text_level->text(), "Boss<size=30> Level 5");
}

TEST_F(GameHUDTest, CountersBumpAndRunWithTheWalletToTheTrueBalance) {
  GameHUD& hud = *GameHUD::Instance;
  GameData& g = *GameData::data;
  // These writes bypass the wallet, so the texts change through the two update calls below, at
  // once and without a count-up.
  g.coins = 1000;
  g.gems = 7;
  hud.UpdateCoins();
  hud.UpdateGems();
  EXPECT_EQ(hud.text_coins->text(), "1 000");
  EXPECT_EQ(hud.text_gems->text(), "7");
  EXPECT_TRUE(hud.anim_coins->IsInState(0, "show3"));

  struct Case {
    bool coins, add;
    int amount;
    std::string end;
  };
  // The cases share one balance and depend on their order: coins go 1000, 1150, 1000 and gems 7,
  // 10, 0.
  for (const Case& c : {Case{true, true, 150, "1 150"}, Case{true, false, 150, "1 000"},
                        Case{false, true, 3, "10"}, Case{false, false, 10, "0"}}) {
    CurrencyManager& wallet = *CurrencyManager::Instance;
    const Text& text = c.coins ? *hud.text_coins : *hud.text_gems;
    const int before = c.coins ? g.coins : g.gems;
    if (c.coins) (c.add ? wallet.AddCoins(c.amount) : wallet.DeductCoins(c.amount));
    else (c.add ? wallet.AddGems(c.amount) : wallet.DeductGems(c.amount));
    // The balance is final at once; the counter steps towards it, never past it.
    EXPECT_EQ(c.coins ? g.coins : g.gems, before + (c.add ? c.amount : -c.amount));
    // Keeps each text that differs from the one before it, so a value that stays up for several
    // frames is listed once.
    std::vector<std::string> shown;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      if (shown.empty() || shown.back() != text.text()) shown.push_back(text.text());
    }
    // At least one running value must come before the final one, even for a change of only 3 gems.
    ASSERT_GE(shown.size(), 2u) << c.amount;
    EXPECT_EQ(shown.back(), c.end) << c.amount;
    for (const std::string& s : shown) {
      // The thousands are set apart by a space, which stoi would stop at: "1 150" would read as 1.
      std::string digits;
      for (char ch : s)
        if (ch != ' ') digits += ch;
      const int v = std::stoi(digits);
      // The old balance itself is excluded, so the counter must have moved by the first frame
      // after the change.
      EXPECT_TRUE(c.add ? v > before && v <= before + c.amount : v < before && v >= before - c.amount) << s;
    }
  }
  // 150 in steps of 7 (0.05 x 150 truncated): 21 running values, then the balance.
  hud.UpdateCoins();
  std::vector<std::string> shown;
  CurrencyManager::Instance->AddCoins(150);
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    if (shown.empty() || shown.back() != hud.text_coins->text()) shown.push_back(hud.text_coins->text());
  }
  // 21 steps of 7 reach 1000 + 147 = 1147. One more would give 1154, so the last change goes
  // straight to 1150.
  ASSERT_EQ(shown.size(), 22u);
  EXPECT_EQ(shown.front(), "1 007");
  EXPECT_EQ(shown[20], "1 147");
  EXPECT_EQ(shown.back(), "1 150");
}

TEST_F(GameHUDTest, TheProgressBarIsHiddenUntilTheRunAndFollowsTheRunnerToTheFinish) {
  GameHUD& hud = *GameHUD::Instance;
  const float finish = LevelManager::Instance->level_cur->GetFinishPos().z;
  ASSERT_GT(finish, 100.f);
  EXPECT_FALSE(hud.img_progress->gameObject().activeSelf()) << "hidden between the level's load and the run";
  // The slider runs in world units, with the finish line's z as its maximum, so its value compares
  // directly with the runner's z.
  EXPECT_EQ(hud.slider_progress->maxValue, finish);
  EXPECT_EQ(hud.slider_progress->value(), 0.f);

  ASSERT_TRUE(StartRun());
  EXPECT_TRUE(hud.img_progress->gameObject().activeSelf());
  // Refreshed every 0.1 s of game time: at most 0.1 s at 50 behind the runner.
  const GamePlayer& runner = *MainPlayer::player();
  int samples = 0;
  for (float at : {0.2f, 0.4f, 0.6f}) {
    // A runner stopped before a mark ends the sampling without failing; the count after the loop
    // asks for one sample at least.
    if (!gw_.RunUntil([&] { return runner.PlayerTransform()->position().z >= finish * at; }, 20.f)) break;
    // Seven frames last about 0.117 s, longer than the refresh period, so the bar has been updated
    // at least once since the mark was reached.
    Frames(7);
    const float z = runner.PlayerTransform()->position().z;
    // At most 5 units of lag (0.1 s at 50) plus one to spare, divided by the finish distance like
    // the bar itself.
    EXPECT_NEAR(hud.slider_progress->normalizedValue(), z / finish, 6.f / finish) << at;
    EXPECT_LE(hud.slider_progress->value(), z);
    ++samples;
  }
  EXPECT_GE(samples, 1) << "the runner never got a fifth of the way";
}
