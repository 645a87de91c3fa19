/*
 * Folds season and level into one number: season 2, level 3 gives 21.
 */
#include "state/StaticValues.h"

#include "state/GameData.h"

int StaticValues::GetCurLvlID() {
  return GameData::data->cur_season_id * SeasonLevelMax + GameData::data->cur_season_lvl_id;
}
