/*
 * Loads the player's progress when the game starts and writes it back on request, with
 * GameData::data as the shared access point. Loading runs from the file's bytes through
 * SaveFile::Read to FromSaveData, which copies first and validates afterwards; saving goes the
 * other way through ToSaveData and SaveFile::Write. The migrations must follow loading, because
 * they decide by loaded fields as well as by stored marks. A file that can be neither read nor
 * renamed blocks later saves, so its content survives. In the browser, a save is reported only
 * once the page has answered.
 */
#include "state/GameData.h"

#include <cmath>
#include <cstdio>

#include "engine/FileIO.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "engine/World.h"
#include "state/SaveFile.h"
#include "state/StaticValues.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page writes the data folder back to the browser's storage once the save's files are in
// place, and answers through ez_data_stored with what the storage did.
EM_JS(void, ezAwaitStorage, (), { if (Module.ezAwaitStorage) Module.ezAwaitStorage(); });

// C linkage gives the page a fixed name to call. An answer that comes while no record is
// registered is dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void ez_data_stored(int ok) {
  if (GameData::data) GameData::data->Stored(ok != 0);
}
#endif

GameData* GameData::data = nullptr;

// Slot 0 of both rows is unlocked, matching the default cur_skin of 0, 0; the braces zero the
// other slots.
GameData::SkinTable GameData::DefaultSkins() {
  SkinTable t{};
  t[0][0] = 1;
  t[1][0] = 1;
  return t;
}

void GameData::Awake() {
  if (!data) {
    world().RegisterSlot(data, this);
    Load();
  } else {
    // The calls below go through data, not this, so a duplicate never migrates its own default
    // fields.
    world().Destroy(gameObject());
  }
  data->MigrateSkinTable();
  Settings& settings = world().settings;
  // Set only after MigrateSkinTable has tested it; set earlier, the mark would stop that migration
  // for every old save. For a new player it keeps the migration from running once levels have been
  // played.
  if (settings.GetInt("firstLaunch") <= 0) settings.SetInt("firstLaunch", 1);
  data->MigrateSeasons();
}

// Older saves placed the body skins eight slots lower; only the first 60 of each row existed.
void GameData::MigrateSkinTable() {
  Settings& settings = world().settings;
  // A level number of 0 means there is no progress to convert; the caller then sets the mark.
  if (cur_lvl_number <= 0 || settings.GetInt("firstLaunch") > 0) return;
  settings.SetInt("firstLaunch", 1);
  cur_version = 1;
  SkinTable moved{};
  constexpr int Carried = 60, Shift = 8;
  for (int i = 0; i < Carried; ++i) {
    // Body skin 0 moves to slot 8 and 59 to slot 67, while ball skins keep their slots. Building a
    // separate table avoids overwriting entries not yet read.
    moved[0][i + Shift] = skins_unlock[0][i];
    moved[1][i] = skins_unlock[1][i];
  }
  moved[0][0] = 1;
  skins_unlock = moved;
  if (cur_skin[0] < Carried) {
    // The worn skin moves with its unlock entry: 5 becomes 13.
    cur_skin[0] += Shift;
  } else {
    Log::Warning("body skin %d did not exist in the old skin layout; skin 0 is worn", cur_skin[0]);
    cur_skin[0] = 0;
  }
}

void GameData::MigrateSeasons() {
  Settings& settings = world().settings;
  if (settings.GetInt("getUpdate") > 0) return;
  settings.SetInt("getUpdate", 1);
  // Index 10 is the last but one of the 12 seasons, so a player who finished it goes to the first
  // level of season 11. The mark is already set, so this is tested once even when nothing changes.
  if (seasons_done[10]) {
    cur_season_id = 11;
    cur_season_lvl_id = 0;
  }
}

std::string GameData::SavePath() const {
  const std::string& dir = world().options().dataDir;
  return dir.empty() ? std::string() : dir + "/data.dat";
}

void GameData::Load() {
  const std::string path = SavePath();
  // No data folder or no file is a normal first start: the field initialisers stay and nothing is
  // logged.
  if (path.empty() || !FileIO::Exists(path)) return;
  const auto bytes = FileIO::ReadBytes(path);
  if (!bytes) return KeepAside(path, "it cannot be opened");
  std::string error;
  const auto save = SaveFile::Read(*bytes, error);
  if (!save) return KeepAside(path, error);
  FromSaveData(*save);
}

void GameData::KeepAside(const std::string& path, const std::string& reason) {
  // The first free name: a second unreadable file never replaces the first.
  std::string aside;
  // The names tried are data.dat.unreadable, then data.dat.unreadable-2 and so on up to -1000; if
  // all are taken, aside stays empty and the rename is skipped.
  for (int n = 1; n <= 1000 && aside.empty(); ++n) {
    const std::string candidate = path + ".unreadable" + (n == 1 ? std::string() : "-" + std::to_string(n));
    if (!FileIO::Exists(candidate)) aside = candidate;
  }
  if (!aside.empty() && std::rename(path.c_str(), aside.c_str()) == 0) {
    Log::Warning("save file %s is unreadable (%s); kept as %s, starting on defaults", Quoted(path).c_str(),
                 reason.c_str(), Quoted(aside).c_str());
    return;
  }
  // The unreadable file still has its original name, so Save must not replace it. The block lasts
  // as long as this object.
  saveBlocked_ = true;
  Log::Warning(
      "save file %s is unreadable (%s) and cannot be set aside; starting on defaults, nothing will be saved",
      Quoted(path).c_str(), reason.c_str());
}

bool GameData::Save() {
  bool ok = true;
  const std::string path = SavePath();
  if (saveBlocked_) {
    ok = false;
  } else if (!path.empty()) {
    std::string error;
    if (!FileIO::WriteAtomic(path, SaveFile::Write(ToSaveData()), &error)) {
      Log::Warning("game not saved: %s", error.c_str());
      ok = false;
    }
  }
  // Flush stands left of && so that the settings are written even when the game file was not.
  ok = world().settings.Flush() && ok;
#ifdef __EMSCRIPTEN__
  // In the browser the files are only in memory until the page has stored them.
  ++unstored_;
  // The count and flag are updated before the page is asked, so Stored finds this save pending
  // even if the answer comes during the call.
  unstoredOk_ = unstoredOk_ && ok;
  ezAwaitStorage();
#else
  ReportSaved(ok);
#endif
  return ok;
}

void GameData::Stored(bool ok) {
  // One answer settles all pending saves: with two waiting, two events are written, and both say
  // false if either failed to write its files.
  for (; unstored_ > 0; --unstored_) ReportSaved(unstoredOk_ && ok);
  unstoredOk_ = true;
}

void GameData::ReportSaved(bool ok) { world().trace.Begin("saved", world().time.time).Bool("ok", ok).End(); }

void GameData::Delete() {
  const std::string path = SavePath();
  // Stored settings are left alone, so the migration marks survive the deletion.
  if (!path.empty()) std::remove(path.c_str());
}

SaveData GameData::ToSaveData() const {
  SaveData s;
  s.difficulty = difficulty;
  s.difficulty_prev = difficulty_prev;
  s.coins = coins;
  s.gems = gems;
  s.keys = keys;
  s.fires = fires;
  s.stars = stars;
  s.free_coins = free_coins;
  s.free_gems = free_gems;
  s.lvls.emplace(lvls.begin(), lvls.end());
  s.cur_rank = cur_rank;
  s.cur_lvl_number = cur_lvl_number;
  s.cur_season_id = cur_season_id;
  s.cur_season_lvl_id = cur_season_lvl_id;
  s.next_season_id = next_season_id;
  s.seasons_done.emplace(seasons_done.begin(), seasons_done.end());
  s.prev_seasons.emplace(prev_seasons.begin(), prev_seasons.end());
  s.prev_season_index = prev_season_index;
  // The table is flattened row by row: kind k, slot i lands at k * 100 + i, so ball skin 0 is
  // value 100. FromSaveData uses the same formula.
  IntMatrix& m = s.skins_unlock.emplace(IntMatrix{SkinKinds, SkinSlots, {}});
  m.values.reserve(SkinKinds * SkinSlots);
  for (const auto& row : skins_unlock) m.values.insert(m.values.end(), row.begin(), row.end());
  s.cur_skin.emplace(cur_skin.begin(), cur_skin.end());
  s.cur_skin_tab = cur_skin_tab;
  s.cur_reward.emplace(cur_reward.begin(), cur_reward.end());
  s.cur_reward_progress = cur_reward_progress;
  s.cur_reward_count = cur_reward_count;
  s.days = days;
  s.last_day = last_day;
  s.rate_app = rate_app;
  s.SkinScrolBody = SkinScrolBody;
  s.SkinScrolBall = SkinScrolBall;
  s.ControlSensetivity = ControlSensetivity;
  s.EndlessBest = EndlessBest;
  s.cur_version = cur_version;
  return s;
}

namespace {

// A loaded index outside its range would crash a later table read: it falls back.
void InRange(const char* name, int& field, int lo, int hi, int fallback) {
  // Both bounds are inclusive.
  if (field >= lo && field <= hi) return;
  Log::Warning("saved %s %d is outside %d..%d; %d used", name, field, lo, hi, fallback);
  field = fallback;
}

// Infinities are replaced as well as NaN.
void Finite(const char* name, float& field, float fallback) {
  if (std::isfinite(field)) return;
  Log::Warning("saved %s is not a number; %g used", name, double(fallback));
  field = fallback;
}

// Copies a saved array of exactly the declared length; otherwise the default stays.
template <class T, size_t N>
void CopyArray(const char* name, const std::optional<std::vector<T>>& from, std::array<T, N>& to, bool absentIsFine) {
  // absentIsFine only silences the warning; the default stays either way.
  if (!from) {
    if (!absentIsFine) Log::Warning("saved %s is absent; default kept", name);
    return;
  }
  if (from->size() != N) {
    Log::Warning("saved %s has %zu entries, not %zu; default kept", name, from->size(), N);
    return;
  }
  for (size_t i = 0; i < N; ++i) to[i] = (*from)[i];
}

}  // namespace

void GameData::FromSaveData(const SaveData& s) {
  difficulty = s.difficulty;
  difficulty_prev = s.difficulty_prev;
  coins = s.coins;
  gems = s.gems;
  keys = s.keys;
  fires = s.fires;
  stars = s.stars;
  free_coins = s.free_coins;
  free_gems = s.free_gems;
  CopyArray("lvls", s.lvls, lvls, true);
  cur_rank = s.cur_rank;
  cur_lvl_number = s.cur_lvl_number;
  cur_season_id = s.cur_season_id;
  cur_season_lvl_id = s.cur_season_lvl_id;
  next_season_id = s.next_season_id;
  CopyArray("seasons_done", s.seasons_done, seasons_done, false);
  CopyArray("prev_seasons", s.prev_seasons, prev_seasons, false);
  prev_season_index = s.prev_season_index;
  if (s.skins_unlock && s.skins_unlock->rows == SkinKinds && s.skins_unlock->cols == SkinSlots) {
    for (int k = 0; k < SkinKinds; ++k)
      for (int i = 0; i < SkinSlots; ++i) skins_unlock[k][i] = s.skins_unlock->values[size_t(k * SkinSlots + i)];
  } else {
    Log::Warning("saved skins_unlock is not a %d x %d table; default kept", SkinKinds, SkinSlots);
  }
  CopyArray("cur_skin", s.cur_skin, cur_skin, false);
  cur_skin_tab = s.cur_skin_tab;
  CopyArray("cur_reward", s.cur_reward, cur_reward, false);
  cur_reward_progress = s.cur_reward_progress;
  cur_reward_count = s.cur_reward_count;
  days = s.days;
  last_day = s.last_day;
  rate_app = s.rate_app;
  SkinScrolBody = s.SkinScrolBody;
  SkinScrolBall = s.SkinScrolBall;
  // SaveData holds 0 when the file lacks this member, so 0 is read as 1. NaN passes this test and
  // is caught by Finite below.
  ControlSensetivity = s.ControlSensetivity == 0.f ? 1.f : s.ControlSensetivity;
  EndlessBest = s.EndlessBest;
  cur_version = s.cur_version;

  constexpr int LastSeason = StaticValues::SeasonMax - 1;
  InRange("difficulty", difficulty, 0, StaticValues::MaxDifficulty - 1, 0);
  InRange("keys", keys, 0, 3, 0);
  InRange("fires", fires, 0, 5, 0);
  for (int& l : lvls) InRange("lvls entry", l, 0, 99, 0);
  InRange("cur_rank", cur_rank, 0, int(StaticValues::rank_ranges.size()) - 1, 0);
  InRange("cur_season_id", cur_season_id, 0, LastSeason, 0);
  InRange("next_season_id", next_season_id, 0, LastSeason, 0);
  // 0..8 inside a season, 9 once its last level is won, 99 before the first season.
  if (cur_season_lvl_id != 99) InRange("cur_season_lvl_id", cur_season_lvl_id, 0, StaticValues::SeasonLevelMax, 99);
  for (int& p : prev_seasons) InRange("prev_seasons entry", p, 0, LastSeason, 0);
  // Only the first 4 of the 64 prev_seasons slots are valid positions.
  InRange("prev_season_index", prev_season_index, 0, StaticValues::PrevSeasonMax - 1, 0);
  for (int& k : cur_skin) InRange("cur_skin entry", k, 0, SkinSlots - 1, 0);
  InRange("cur_skin_tab", cur_skin_tab, 0, SkinKinds - 1, 0);
  // The gift's kind: -1 handed over, 0 body, 1 ball, 2 coins, 3 gems; a skin's id indexes the table.
  const bool skinGift = cur_reward[0] == 0 || cur_reward[0] == 1;
  // A pair 1, 100 is refused because skin slots end at 99, while 2, 100 passes: for coins and gems
  // the second number is not checked.
  if (cur_reward[0] < -1 || cur_reward[0] > 3 || (skinGift && (cur_reward[1] < 0 || cur_reward[1] >= SkinSlots))) {
    Log::Warning("saved cur_reward %d, %d is no prize; 0, 0 used", cur_reward[0], cur_reward[1]);
    cur_reward = {0, 0};
  }
  Finite("SkinScrolBody", SkinScrolBody, 1.f);
  Finite("SkinScrolBall", SkinScrolBall, 1.f);
  Finite("ControlSensetivity", ControlSensetivity, 1.f);
}
