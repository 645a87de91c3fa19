// The level number that names level resources and analytics events.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

TEST(StaticValuesTest, LevelNumberIsSeasonTimesNinePlusLevel) {
  World world;
  GameData& data = world.CreateObject("Game").AddComponent<GameData>();
  const struct {
    int season, level, id;
  } cases[] = {{0, 0, 0}, {0, 8, 8}, {1, 0, 9}, {5, 3, 48}, {11, 8, 107}};
  // GetCurLvlID takes no argument, so each pass sets the component's fields first and the call
  // must pick them up. Season 5, level 3 gives 5 * 9 + 3 = 48.
  for (const auto& c : cases) {
    data.cur_season_id = c.season;
    data.cur_season_lvl_id = c.level;
    EXPECT_EQ(StaticValues::GetCurLvlID(), c.id) << c.season << "/" << c.level;
  }
}
