// The one record of the player's progress and of the flags the current level and run need.
// Every part of the game reads and writes these fields directly through GameData::data.
//
// Initialisation (Awake), in order: the defaults (the field initialisers below), then the
// first instance registers and loads the save file, a second one destroys its object; then,
// on the registered record, the skin-table migration, the first-launch mark and the season
// migration, each gated by its stored setting so it runs once per player.
//
// Persistence: Save() replaces "data.dat" in the data folder atomically and flushes the
// stored settings. A file that exists but cannot be read is renamed aside (never
// overwritten) and the game starts on defaults. Loaded values are validated: a wrong-length
// array or an index out of range falls back to that field's default with a warning.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "state/SaveData.h"

class GameData : public Component {
 public:
  static GameData* data;
  // The difficulty tables' index; 0 while no game record exists (a level built on its own).
  static size_t Difficulty() { return data ? size_t(data->difficulty) : 0; }

  static constexpr int SeasonSlots = 512;
  static constexpr int PrevSeasonSlots = 64;
  static constexpr int SkinKinds = 2;
  static constexpr int SkinSlots = 100;
  using SkinTable = std::array<std::array<int, SkinSlots>, SkinKinds>;

  // Saved, in file order.
  int difficulty = 0;
  int difficulty_prev = 0;
  int coins = 0;
  int gems = 0;
  int keys = 0;
  int fires = 0;
  int stars = 0;
  int free_coins = 0;
  int free_gems = 0;
  std::array<int, 3> lvls{};
  int cur_rank = 0;
  int cur_lvl_number = 0;
  int cur_season_id = 0;
  int cur_season_lvl_id = 99;  // 99: the first season calculation starts a new season
  int next_season_id = 0;
  std::array<bool, SeasonSlots> seasons_done{};
  std::array<int, PrevSeasonSlots> prev_seasons{};
  int prev_season_index = 0;
  SkinTable skins_unlock = DefaultSkins();
  std::array<int, 2> cur_skin{};
  int cur_skin_tab = 0;
  std::array<int, 2> cur_reward{};
  int cur_reward_progress = 0;
  int cur_reward_count = 0;
  int days = 0;
  std::optional<std::string> last_day;
  int rate_app = 0;
  float SkinScrolBody = 1.f;
  float SkinScrolBall = 1.f;
  float ControlSensetivity = 1.f;
  int EndlessBest = 0;
  int cur_version = 0;

  // Not saved.
  bool settings_vibration = false;
  int settings_quality = 0;
  bool settings_snd = false;
  bool NewCountry = false;
  int RankStars = 0;
  float RewardMultiply = 0.f;
  bool ChaseMode = false;
  bool GoHalloween = false;
  bool GoChristmas = false;
  bool difficultyFixed = false;  // a measurement holds the difficulty where it is

  void Awake() override;

  // Reads the save file into this record; called only from initialisation.
  void Load();
  // Writes the save file and flushes the stored settings. False (with a warning) when the
  // file could not be written, or when an unreadable file could not be set aside.
  // The "saved" trace event tells what reached the storage: in the browser it waits for
  // Stored, the page's word that its storage took the data folder (or refused it).
  bool Save();
  void Stored(bool ok);
  // Deletes the save file; the record in memory is unchanged.
  void Delete();

  // "data.dat" in the data folder; empty when nothing is stored.
  std::string SavePath() const;
  SaveData ToSaveData() const;
  // Copies every member but results, validating as it goes.
  void FromSaveData(const SaveData& save);

  static SkinTable DefaultSkins();

 private:
  void MigrateSkinTable();
  void MigrateSeasons();
  void KeepAside(const std::string& path, const std::string& reason);
  void ReportSaved(bool ok);
  bool saveBlocked_ = false;
  int unstored_ = 0;        // saves the browser's storage has not answered yet
  bool unstoredOk_ = true;  // and whether their files were all written
};
