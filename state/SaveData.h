// The saved image of GameData: 33 members with the names, types and order of the save file's
// class record. Arrays and the string may be absent (a null member), as in a file written
// by any standard implementation; a freshly built SaveData has the serialiser's defaults
// (zeros, absent arrays), not the game's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A rectangular two-dimensional Int32 array, values in row order.
struct IntMatrix {
  int32_t rows = 0;
  int32_t cols = 0;
  std::vector<int32_t> values;
  bool operator==(const IntMatrix&) const = default;
};

struct SaveData {
  int32_t difficulty = 0;
  int32_t difficulty_prev = 0;
  int32_t coins = 0;
  int32_t gems = 0;
  int32_t keys = 0;
  int32_t fires = 0;
  int32_t stars = 0;
  int32_t free_coins = 0;
  int32_t free_gems = 0;
  std::optional<std::vector<int32_t>> lvls;
  int32_t cur_rank = 0;
  int32_t cur_lvl_number = 0;
  int32_t cur_season_id = 0;
  int32_t cur_season_lvl_id = 0;
  int32_t next_season_id = 0;
  std::optional<std::vector<bool>> seasons_done;
  std::optional<std::vector<int32_t>> prev_seasons;
  int32_t prev_season_index = 0;
  std::optional<IntMatrix> skins_unlock;
  std::optional<std::vector<int32_t>> cur_skin;
  int32_t cur_skin_tab = 0;
  std::optional<std::vector<int32_t>> cur_reward;
  int32_t cur_reward_progress = 0;
  int32_t cur_reward_count = 0;
  std::optional<std::vector<float>> results;
  int32_t days = 0;
  std::optional<std::string> last_day;
  int32_t rate_app = 0;
  float SkinScrolBody = 0.f;
  float SkinScrolBall = 0.f;
  float ControlSensetivity = 0.f;
  int32_t EndlessBest = 0;
  int32_t cur_version = 0;

  bool operator==(const SaveData&) const = default;

  static constexpr int MemberCount = 33;
  static constexpr const char* ClassName = "SaveData";
};

// Calls f(name, member) for every member in file order; the one list of the 33 members.
// Works on const and non-const records; f is overloaded on the member types above.
template <class Record, class F>
void ForEachMember(Record& s, F&& f) {
  f("difficulty", s.difficulty);
  f("difficulty_prev", s.difficulty_prev);
  f("coins", s.coins);
  f("gems", s.gems);
  f("keys", s.keys);
  f("fires", s.fires);
  f("stars", s.stars);
  f("free_coins", s.free_coins);
  f("free_gems", s.free_gems);
  f("lvls", s.lvls);
  f("cur_rank", s.cur_rank);
  f("cur_lvl_number", s.cur_lvl_number);
  f("cur_season_id", s.cur_season_id);
  f("cur_season_lvl_id", s.cur_season_lvl_id);
  f("next_season_id", s.next_season_id);
  f("seasons_done", s.seasons_done);
  f("prev_seasons", s.prev_seasons);
  f("prev_season_index", s.prev_season_index);
  f("skins_unlock", s.skins_unlock);
  f("cur_skin", s.cur_skin);
  f("cur_skin_tab", s.cur_skin_tab);
  f("cur_reward", s.cur_reward);
  f("cur_reward_progress", s.cur_reward_progress);
  f("cur_reward_count", s.cur_reward_count);
  f("results", s.results);
  f("days", s.days);
  f("last_day", s.last_day);
  f("rate_app", s.rate_app);
  f("SkinScrolBody", s.SkinScrolBody);
  f("SkinScrolBall", s.SkinScrolBall);
  f("ControlSensetivity", s.ControlSensetivity);
  f("EndlessBest", s.EndlessBest);
  f("cur_version", s.cur_version);
}
