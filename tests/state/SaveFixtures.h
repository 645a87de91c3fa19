// Save records shared by the save-file tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "state/SaveData.h"

namespace SaveFixtures {

// Every member away from its default; last_day present, results absent, as the game writes.
inline SaveData Full() {
  SaveData s;
  s.difficulty = 3;
  s.difficulty_prev = 2;
  s.coins = 98765;
  s.gems = 321;
  s.keys = 2;
  s.fires = 5;
  s.stars = 140;
  s.free_coins = 1;
  s.free_gems = 0;
  s.lvls = std::vector<int32_t>{4, 17, 99};
  s.cur_rank = 6;
  s.cur_lvl_number = 60;
  s.cur_season_id = 6;
  s.cur_season_lvl_id = 6;
  s.next_season_id = 7;
  s.seasons_done = std::vector<bool>(512, false);
  // The remaining entries up to 512 stay false, so the array has both values in it.
  for (int i : {0, 1, 2, 3, 4, 5}) (*s.seasons_done)[size_t(i)] = true;
  s.prev_seasons = std::vector<int32_t>(64, 0);
  (*s.prev_seasons)[0] = 2;
  (*s.prev_seasons)[1] = 3;
  (*s.prev_seasons)[2] = 4;
  (*s.prev_seasons)[3] = 5;
  s.prev_season_index = 1;
  // Values are stored row by row: row 0 is index 0 to 99 and row 1 starts at 100. The steps of 7
  // and 11 give the rows different patterns, so swapped rows would show. They also mark the
  // entries cur_skin names below, 14 in row 0 and 22 in row 1 (index 122).
  IntMatrix m{2, 100, std::vector<int32_t>(200, 0)};
  for (int i = 0; i < 100; i += 7) m.values[size_t(i)] = 1;
  for (int i = 0; i < 100; i += 11) m.values[size_t(100 + i)] = 1;
  s.skins_unlock = m;
  s.cur_skin = std::vector<int32_t>{14, 22};
  s.cur_skin_tab = 1;
  s.cur_reward = std::vector<int32_t>{1, 33};
  s.cur_reward_progress = 80;
  s.cur_reward_count = 4;
  s.days = 12;
  s.last_day = "-8584915780854775808";
  s.rate_app = 1;
  // This and the next two floats are exact in binary, so they survive any correct text or byte
  // form unchanged.
  s.SkinScrolBody = 0.25f;
  s.SkinScrolBall = 0.75f;
  s.ControlSensetivity = 1.5f;
  s.EndlessBest = 18;
  s.cur_version = 1;
  return s;
}

// Keeps zero bytes, and turns a negative char into its byte value from 128 to 255.
inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace SaveFixtures
