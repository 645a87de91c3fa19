// Season and level choice, the load chain with its fallbacks, and the chase scenery switch.
#include <gtest/gtest.h>

#include <fstream>

#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "flow/SeasonInfo.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

// Drives the choice and loading of seasons and levels by writing progress fields into GameData and
// then calling LevelManager. CalculateSeason and CalculateChaseMode give their results at once,
// while PrepareSeason starts resource loads that finish only as the GameWorld runs, so the tests
// run it for a moment before looking at newly loaded objects. G and LM dereference static
// pointers, so each test creates its GameWorld and loads the game scene before using them.
GameData& G() { return *GameData::data; }
LevelManager& LM() { return *LevelManager::Instance; }

// Seasons 0..last done in order, the ring holding the last four, the ninth level just won.
void SeasonsDoneInOrder(int last) {
  // The ring has four slots and wraps. Starting at slot 0 with last = 10, season 8 overwrites slot
  // 0, 9 and 10 take slots 1 and 2, and 7 stays in slot 3, where the index ends.
  for (int s = 0; s <= last; ++s) {
    G().seasons_done[size_t(s)] = true;
    G().prev_seasons[size_t(G().prev_season_index)] = s;
    G().prev_season_index = (G().prev_season_index + 1) % 4;
  }
  G().cur_season_id = last;
  G().next_season_id = last + 1;
  // Levels count from 0 to 8, so 9 means the season is used up and the next CalculateSeason moves
  // on.
  G().cur_season_lvl_id = 9;
}

}  // namespace

TEST(LevelProgression, FirstStartBeginsSeasonZeroWithSeasonOneNext) {
  GameWorld gw;
  gw.LoadGameScene();
  ASSERT_EQ(G().cur_season_lvl_id, 99);
  G().EndlessBest = 7;
  LM().CalculateSeason();
  EXPECT_EQ(G().cur_season_id, 0);
  EXPECT_EQ(G().cur_season_lvl_id, 0);
  EXPECT_EQ(G().next_season_id, 1);
  EXPECT_EQ(G().EndlessBest, 0);
  // Inside a season nothing changes.
  G().cur_season_lvl_id = 8;
  // 8 is still the ninth level of the season, the last number at which the call leaves things
  // alone.
  LM().CalculateSeason();
  EXPECT_EQ(G().cur_season_id, 0);
  EXPECT_EQ(G().cur_season_lvl_id, 8);
}

TEST(LevelProgression, SequentialOrderSkipsTheCurrentSeason) {
  GameWorld gw;
  gw.LoadGameScene();
  // Season 3 was skipped ahead of: the lowest season not done is the new current one.
  G().seasons_done[0] = G().seasons_done[1] = G().seasons_done[2] = true;
  G().next_season_id = 3;
  G().cur_season_lvl_id = 9;
  LM().CalculateSeason();
  EXPECT_EQ(G().cur_season_id, 3);
  // Season 3 is now current but not marked done, so a plain search for the lowest open season
  // would return it again.
  EXPECT_EQ(G().next_season_id, 4);
}

TEST(LevelProgression, AfterSeasonTenTheLastSeasonStartsAndTheNextIsDrawnFromTheOthers) {
  // The draw is random, so one seed could pass by luck; 40 worlds with different seeds are tried.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    GameWorldOptions o;
    o.seed = seed;
    GameWorld gw(o);
    gw.LoadGameScene();
    SeasonsDoneInOrder(10);
    ASSERT_EQ(G().prev_seasons[0], 8);
    ASSERT_EQ(G().prev_seasons[3], 7);
    LM().CalculateSeason();
    EXPECT_EQ(G().cur_season_id, 11);
    EXPECT_EQ(G().cur_season_lvl_id, 0);
    EXPECT_GE(G().next_season_id, 0);
    // The ring excludes 7 to 10 and the current season is 11, which leaves 0 to 6.
    EXPECT_LE(G().next_season_id, 6) << "seed " << seed;
  }
}

TEST(LevelProgression, RandomOrderNeverRepeatsTheCurrentOrTheLastFourSeasons) {
  GameWorld gw;
  gw.LoadGameScene();
  SeasonsDoneInOrder(11);
  std::array<int, 12> seen{};
  for (int round = 0; round < 300; ++round) {
    LM().CalculateSeason();
    const int s = G().cur_season_id;
    const int next = G().next_season_id;
    // The current season is written to the ring only at the end of the round, so the ring check
    // below does not stand in for this one.
    ASSERT_NE(next, s);
    for (int k = 0; k < 4; ++k) ASSERT_NE(next, G().prev_seasons[size_t(k)]) << "round " << round;
    ++seen[size_t(next)];
    // The results step of the next season: done, into the ring, ninth level reached.
    G().cur_season_id = s;
    G().prev_seasons[size_t(G().prev_season_index)] = s;
    G().prev_season_index = (G().prev_season_index + 1) % 4;
    G().cur_season_lvl_id = 9;
  }
  // The draw reaches beyond the excluded seasons.
  int reached = 0;
  for (int n : seen) reached += n > 0;
  // With 12 seasons, four in the ring and one current, at least 7 stay open to each draw. A fixed
  // rotation of six would already satisfy the exclusions and is caught here.
  EXPECT_GE(reached, 7);
}

TEST(LevelProgression, ThirdSixthAndNinthLevelsAreChaseLevels) {
  GameWorld gw;
  gw.LoadGameScene();
  for (int l = 0; l < 9; ++l) {
    G().cur_season_lvl_id = l;
    LM().CalculateChaseMode();
    EXPECT_EQ(G().ChaseMode, l == 2 || l == 5 || l == 8) << "level " << l;
  }
}

TEST(LevelProgression, ChaseSceneryIsSwitchedBeforeTheLevelHasLoaded) {
  GameWorld gw;
  gw.LoadGameScene();
  G().cur_season_id = 0;
  G().cur_season_lvl_id = 2;
  // No run follows before the next checks, so what they see was switched inside this call.
  LM().PrepareSeason();
  EXPECT_EQ(LM().obj_cur_level, nullptr);
  EXPECT_FALSE(LM().obj_roads[0]->activeSelf());
  EXPECT_TRUE(LM().obj_roads[1]->activeSelf());
  for (GameObject* c : LM().obj_col) EXPECT_FALSE(c->activeSelf());
  for (GameObject* c : LM().obj_col_long) EXPECT_TRUE(c->activeSelf());
  gw.Run(0.2f);
  ASSERT_NE(LM().level_cur, nullptr);
  EXPECT_EQ(LM().loaded_level, 2);
  // Back to a normal level: the reverse.
  G().cur_season_lvl_id = 3;
  LM().PrepareSeason();
  EXPECT_TRUE(LM().obj_roads[0]->activeSelf());
  EXPECT_FALSE(LM().obj_roads[1]->activeSelf());
  for (GameObject* c : LM().obj_col) EXPECT_TRUE(c->activeSelf());
  for (GameObject* c : LM().obj_col_long) EXPECT_FALSE(c->activeSelf());
}

TEST(LevelProgression, LoadsCurrentAndNextSeasonThenTheLevel) {
  GameWorld gw;
  gw.LoadGameScene();
  G().cur_season_id = 3;
  G().next_season_id = 4;
  G().cur_season_lvl_id = 4;
  LM().PrepareSeason();
  gw.Run(0.2f);
  EXPECT_EQ(LM().loaded_season, 3);
  // Season 3 times 9 levels plus level 4 is 31.
  EXPECT_EQ(LM().loaded_level, 31);
  ASSERT_NE(LM().season_cur, nullptr);
  ASSERT_NE(LM().season_next, nullptr);
  EXPECT_EQ(LM().season_cur->country, SeasonCountry::egypt);
  EXPECT_EQ(LM().season_next->country, SeasonCountry::belarus);
  // The finish zone stands at the level's last finish marker.
  EXPECT_EQ(LM().trans_finish->position(), LM().level_cur->GetFinishPos());
  // Rules out a match where zone and marker both merely sit near the origin.
  EXPECT_GT(LM().trans_finish->position().z, 100.f);
  EXPECT_FALSE(UIManager::Screen(UIManager::id::Waiting)->shown());
}

TEST(LevelProgression, TheSameLevelStillLoadedIsOnlyReset) {
  GameWorld gw;
  gw.LoadGameScene();
  G().cur_season_lvl_id = 0;
  LM().PrepareSeason();
  gw.Run(0.2f);
  GameObject* level = LM().obj_cur_level;
  ASSERT_NE(level, nullptr);
  UIManager::ShowUI(UIManager::id::Waiting, true);
  LM().PrepareSeason();
  // Nothing requested, and loading completed at once: the cover is gone in the same call.
  EXPECT_EQ(gw.world->resources.inFlight(), 0u);
  EXPECT_FALSE(UIManager::Screen(UIManager::id::Waiting)->shown());
  gw.Run(0.1f);
  EXPECT_EQ(LM().obj_cur_level, level);
  // After ResetLoadedLevelID the same number is loaded afresh.
  LM().ResetLoadedLevelID();
  LM().PrepareSeason();
  EXPECT_EQ(gw.world->resources.inFlight(), 1u);
  gw.Run(0.1f);
  EXPECT_NE(LM().obj_cur_level, level);
  EXPECT_EQ(LM().loaded_level, 0);
}

TEST(LevelProgression, MissingOrBrokenResourcesFallBackToTheFirstOnes) {
  struct Case {
    const char* file;
    bool broken;  // written as invalid JSON instead of removed
    const char* warning;
  };
  // Season 1 and level 3, set below, give level 1 * 9 + 3 = 12, with season 2 as the next, so each
  // case damages a file that this preparation asks for.
  const Case cases[] = {
      {"levels/lvl12.json", false, "LEVEL IS EMPTY: 12"},
      {"levels/lvl12.json", true, "LEVEL IS EMPTY: 12"},
      {"seasons/season1.json", false, "CURRENT SEASON IS EMPTY: 1"},
      {"seasons/season2.json", true, "NEXT SEASON IS EMPTY: 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.broken ? " broken" : " missing"));
    LogCapture log;
    GameWorldOptions o;
    // Works on a copy, since the file is damaged on disk. That happens before the GameWorld
    // exists, so its loads meet the damage.
    o.contentDir = ContentCopy().string();
    if (c.broken) std::ofstream(fs::path(o.contentDir) / c.file) << "{\"format\": 1, ";
    else fs::remove(fs::path(o.contentDir) / c.file);
    GameWorld gw(o);
    gw.LoadGameScene();
    G().cur_season_id = 1;
    G().next_season_id = 2;
    G().cur_season_lvl_id = 3;
    LM().PrepareSeason();
    gw.Run(0.3f);
    EXPECT_EQ(log.Count(c.warning), 1);
    // The flow went on: the level stands, under the requested number.
    ASSERT_NE(LM().level_cur, nullptr);
    // The numbers stay those requested, even when a fallback was loaded in their place.
    EXPECT_EQ(LM().loaded_level, 12);
    EXPECT_EQ(LM().loaded_season, 1);
  }
}

TEST(LevelProgression, AMissingFallbackStopsThePreparationWithAWarning) {
  LogCapture log;
  GameWorldOptions o;
  o.contentDir = ContentCopy().string();
  // Level 0 is itself the fallback, so with its file gone nothing is left to try.
  fs::remove(fs::path(o.contentDir) / "levels/lvl0.json");
  GameWorld gw(o);
  gw.LoadGameScene();
  G().cur_season_lvl_id = 0;
  LM().PrepareSeason();
  gw.Run(0.5f);
  EXPECT_EQ(log.Count("LEVEL IS EMPTY: 0"), 1);
  EXPECT_EQ(log.Count("Levels/lvl0 is missing too"), 1);
  EXPECT_EQ(gw.world->resources.inFlight(), 0u);
  EXPECT_EQ(LM().level_cur, nullptr);
}
