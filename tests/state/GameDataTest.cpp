// GameData in a world with a data folder: the first start, the one-time migrations on
// crafted saves, loading with its two fixed rules, validation of loaded values, the
// unreadable file kept aside, and Save/Delete.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/Log.h"
#include "engine/World.h"
#include "state/GameData.h"
#include "tests/state/SaveFixtures.h"
#include "tests/state/StateTestDir.h"

namespace {

// Checks the player record against real files: each test puts a save and a settings file in its
// own folder, starts a world there, and compares the loaded fields, the marks in the settings and
// the bytes on disk. Start stands for one launch of the game, so calling it again in a test plays
// the next launch on what the last one left. The settings keys firstLaunch and getUpdate decide
// whether the two migrations run, so a test that isn't about a migration sets them beforehand to
// keep it out. The log is captured throughout, since rejected values must be reported.
class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::StartCapture();
  }
  void TearDown() override {
    Log::StopCapture();
    Log::SetQuiet(false);
  }
  // Starts the game scene's record in a fresh world on the test's folder.
  GameData& Start() {
    // The old world must go before the new one opens the same folder. This ends the life of the
    // record the previous Start returned, so copy what you need from it first.
    world.reset();
    world = std::make_unique<World>(WorldOptions{.dataDir = dir.path});
    return world->CreateObject("Game").AddComponent<GameData>();
  }
  // Reads the file itself, not the live record. A missing file quietly gives a default SaveData;
  // an unreadable one also fails the test, with the parser's message.
  SaveData SavedOnDisk() {
    std::string error;
    const auto bytes = FileIO::ReadBytes(dir.SavePath());
    if (!bytes) return {};
    auto s = SaveFile::Read(*bytes, error);
    EXPECT_TRUE(s) << error;
    return s.value_or(SaveData{});
  }
  StateTestDir dir;
  // Declared after dir, so it is destroyed first, while the folder helper still exists.
  std::unique_ptr<World> world;
};

// An older player: progress made, no "firstLaunch" key yet.
SaveData OldLayoutSave() {
  SaveData s = SaveFixtures::Full();
  s.cur_lvl_number = 5;
  s.cur_version = 0;
  // Both rows lie in one flat vector: body skin i is at i and ball skin i at 100 + i, so ball skin
  // 5 is value 105.
  IntMatrix m{2, 100, std::vector<int32_t>(200, 0)};
  for (int i : {0, 3, 59, 60, 99}) m.values[size_t(i)] = 1;
  for (int i : {0, 5, 59, 60}) m.values[size_t(100 + i)] = 1;
  s.skins_unlock = m;
  // Body 3 and ball 5 are both among the skins unlocked above.
  s.cur_skin = std::vector<int32_t>{3, 5};
  return s;
}

}  // namespace

TEST_F(GameDataTest, FirstStartHasTheDefaultsAndMarksBothMigrationsDone) {
  GameData& d = Start();
  EXPECT_EQ(GameData::data, &d);
  EXPECT_EQ(d.cur_season_lvl_id, 99);
  EXPECT_EQ(d.cur_season_id, 0);
  EXPECT_EQ(d.skins_unlock, GameData::DefaultSkins());
  EXPECT_EQ(d.skins_unlock[0][0] + d.skins_unlock[1][0], 2);
  EXPECT_EQ(d.lvls, (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(d.SkinScrolBody, 1.f);
  EXPECT_EQ(d.SkinScrolBall, 1.f);
  EXPECT_EQ(d.ControlSensetivity, 1.f);
  EXPECT_FALSE(d.last_day);
  EXPECT_EQ(d.cur_version, 0);
  // Both marks are set although there was nothing to migrate; otherwise a later start, with
  // progress made, would take this player for an old one.
  EXPECT_EQ(world->settings.GetInt("firstLaunch"), 1);
  EXPECT_EQ(world->settings.GetInt("getUpdate"), 1);
  // Starting alone writes no save; the file appears only with Save.
  EXPECT_FALSE(FileIO::Exists(dir.SavePath()));

  ASSERT_TRUE(d.Save());
  const SaveData saved = SavedOnDisk();
  EXPECT_EQ(saved, d.ToSaveData());
  EXPECT_FALSE(saved.results);
  EXPECT_FALSE(saved.last_day);
  EXPECT_EQ(dir.Read("settings.txt"), "firstLaunch 1\ngetUpdate 1\n");
  EXPECT_FALSE(FileIO::Exists(dir.SavePath() + ".tmp"));
}

TEST_F(GameDataTest, SavedRecordComesBackOnTheNextStart) {
  GameData& first = Start();
  first.coins = 4321;
  first.cur_lvl_number = 3;
  first.cur_season_lvl_id = 3;
  first.seasons_done[7] = true;
  first.skins_unlock[1][42] = 1;
  first.cur_skin = {9, 42};
  first.last_day = "-8584915780854775808";
  first.ControlSensetivity = 0.5f;
  first.Save();
  // Taken now because the next Start destroys the record that first refers to.
  const SaveData expected = first.ToSaveData();
  GameData& second = Start();
  EXPECT_EQ(second.ToSaveData(), expected);
  // A returning player: neither migration runs again.
  EXPECT_EQ(second.cur_version, 0);
  EXPECT_EQ(second.cur_skin[0], 9);
}

TEST_F(GameDataTest, SkinMigrationMovesBodySkinsEightUpOnce) {
  dir.PutSave(OldLayoutSave());
  GameData& d = Start();
  std::array<int, 100> body{}, ball{};
  // Body skins 0, 3 and 59 land on 8, 11 and 67, while slot 0 is unlocked in any case. Ball skins
  // keep their places.
  for (int i : {0, 8, 11, 67}) body[size_t(i)] = 1;  // 0 unlocked; 0, 3, 59 moved; 60, 99 not carried
  for (int i : {0, 5, 59}) ball[size_t(i)] = 1;   // in place; 60 not carried
  EXPECT_EQ(d.skins_unlock[0], body);
  EXPECT_EQ(d.skins_unlock[1], ball);
  EXPECT_EQ(d.cur_skin, (std::array<int, 2>{11, 5}));
  EXPECT_EQ(d.cur_version, 1);
  EXPECT_EQ(world->settings.GetInt("firstLaunch"), 1);

  // A second run of the migration would show here: the worn body skin would go from 11 to 19.
  d.Save();
  GameData& again = Start();
  EXPECT_EQ(again.skins_unlock[0], body);
  EXPECT_EQ(again.cur_skin[0], 11);
}

TEST_F(GameDataTest, SkinMigrationKeepsTheCurrentSkinInsideTheTable) {
  // The last body skin carried over is 59, which becomes 67. From 60 up the worn skin falls back
  // to 0, which the migration leaves unlocked.
  const struct {
    int old, now;
  } cases[] = {{0, 8}, {59, 67}, {60, 0}, {99, 0}};
  for (const auto& c : cases) {
    SaveData s = OldLayoutSave();
    (*s.cur_skin)[0] = c.old;
    dir.PutSave(s);
    // A firstLaunch mark left by the case before would stop the migration in this one. The result
    // is ignored, as there may be no file yet.
    std::remove(dir.File("settings.txt").c_str());
    EXPECT_EQ(Start().cur_skin[0], c.now) << c.old;
  }
}

TEST_F(GameDataTest, SkinMigrationNeedsProgressAndNoFirstLaunchKey) {
  // Each half removes one condition: first the progress, with the key absent, then the missing
  // key, with progress made. In both the worn body skin stays 3 instead of becoming 11.
  SaveData fresh = OldLayoutSave();
  fresh.cur_lvl_number = 0;
  dir.PutSave(fresh);
  EXPECT_EQ(Start().cur_skin[0], 3);

  dir.PutSave(OldLayoutSave());
  dir.PutSettings("firstLaunch 1\n");
  GameData& d = Start();
  EXPECT_EQ(d.cur_skin[0], 3);
  EXPECT_EQ(d.skins_unlock[0][3], 1);
  EXPECT_EQ(d.cur_version, 0);
}

TEST_F(GameDataTest, SeasonMigrationMovesAFinisherOfSeasonTenToSeasonEleven) {
  SaveData s = SaveFixtures::Full();
  (*s.seasons_done)[10] = true;
  dir.PutSave(s);
  // With firstLaunch set and getUpdate absent, only the season migration can run.
  dir.PutSettings("firstLaunch 1\n");
  GameData& d = Start();
  EXPECT_EQ(d.cur_season_id, 11);
  EXPECT_EQ(d.cur_season_lvl_id, 0);
  EXPECT_EQ(world->settings.GetInt("getUpdate"), 1);

  // The same save with getUpdate present keeps its own season 6 and level 6, although season 10 is
  // marked done.
  dir.PutSave(s);
  dir.PutSettings("firstLaunch 1\ngetUpdate 1\n");
  GameData& later = Start();
  EXPECT_EQ(later.cur_season_id, 6);
  EXPECT_EQ(later.cur_season_lvl_id, 6);
}

TEST_F(GameDataTest, LoadTakesZeroSensitivityAsOneAndKeepsAbsentUpgrades) {
  SaveData s = SaveFixtures::Full();
  s.ControlSensetivity = 0.f;
  // An absent array is accepted silently, unlike one of the wrong length, which the table in the
  // next test expects to be logged.
  s.lvls.reset();
  dir.PutSave(s);
  dir.PutSettings("firstLaunch 1\ngetUpdate 1\n");
  GameData& d = Start();
  EXPECT_EQ(d.ControlSensetivity, 1.f);
  EXPECT_EQ(d.lvls, (std::array<int, 3>{0, 0, 0}));
  EXPECT_FALSE(Log::CapturedContains("lvls"));
  EXPECT_EQ(d.coins, 98765);
  EXPECT_EQ(*d.last_day, "-8584915780854775808");
}

TEST_F(GameDataTest, LoadedValuesOutOfRangeFallBackToTheirDefaults) {
  // Each case spoils one field of a good save. A bad element falls back alone, so body skin 100
  // becomes 0 while ball skin 22 stays; a wrong length or a missing cur_skin resets the whole
  // array. Most numbers sit just past a limit, such as difficulty 4 or season 12.
  const struct {
    const char* field;
    std::function<void(SaveData&)> spoil;
    std::function<bool(const GameData&)> fellBack;
  } cases[] = {
      {"difficulty", [](SaveData& s) { s.difficulty = 4; }, [](const GameData& d) { return d.difficulty == 0; }},
      {"difficulty", [](SaveData& s) { s.difficulty = -1; }, [](const GameData& d) { return d.difficulty == 0; }},
      {"cur_skin", [](SaveData& s) { (*s.cur_skin)[0] = 100; }, [](const GameData& d) { return d.cur_skin[0] == 0 && d.cur_skin[1] == 22; }},
      {"cur_skin", [](SaveData& s) { s.cur_skin->push_back(1); }, [](const GameData& d) { return d.cur_skin == std::array<int, 2>{0, 0}; }},
      {"cur_skin", [](SaveData& s) { s.cur_skin.reset(); }, [](const GameData& d) { return d.cur_skin == std::array<int, 2>{0, 0}; }},
      {"lvls", [](SaveData& s) { s.lvls = std::vector<int32_t>{1, 2}; }, [](const GameData& d) { return d.lvls == std::array<int, 3>{}; }},
      {"seasons_done", [](SaveData& s) { s.seasons_done->resize(10); }, [](const GameData& d) { return !d.seasons_done[0]; }},
      {"prev_seasons", [](SaveData& s) { (*s.prev_seasons)[3] = 12; }, [](const GameData& d) { return d.prev_seasons[3] == 0 && d.prev_seasons[2] == 4; }},
      {"skins_unlock", [](SaveData& s) { s.skins_unlock->rows = 1; s.skins_unlock->values.resize(100); },
       [](const GameData& d) { return d.skins_unlock == GameData::DefaultSkins(); }},
      {"cur_season_id", [](SaveData& s) { s.cur_season_id = 12; }, [](const GameData& d) { return d.cur_season_id == 0; }},
      {"next_season_id", [](SaveData& s) { s.next_season_id = -1; }, [](const GameData& d) { return d.next_season_id == 0; }},
      {"cur_season_lvl_id", [](SaveData& s) { s.cur_season_lvl_id = -3; }, [](const GameData& d) { return d.cur_season_lvl_id == 99; }},
      {"prev_season_index", [](SaveData& s) { s.prev_season_index = 4; }, [](const GameData& d) { return d.prev_season_index == 0; }},
      {"cur_rank", [](SaveData& s) { s.cur_rank = 8; }, [](const GameData& d) { return d.cur_rank == 0; }},
      {"cur_skin_tab", [](SaveData& s) { s.cur_skin_tab = 2; }, [](const GameData& d) { return d.cur_skin_tab == 0; }},
      {"cur_reward", [](SaveData& s) { s.cur_reward = std::vector<int32_t>{0, 100}; },
       [](const GameData& d) { return d.cur_reward == std::array<int, 2>{0, 0}; }},
      {"ControlSensetivity", [](SaveData& s) { s.ControlSensetivity = std::numeric_limits<float>::quiet_NaN(); },
       [](const GameData& d) { return d.ControlSensetivity == 1.f; }},
  };
  dir.PutSettings("firstLaunch 1\ngetUpdate 1\n");
  for (const auto& c : cases) {
    SaveData s = SaveFixtures::Full();
    c.spoil(s);
    dir.PutSave(s);
    // Started anew for each case: cur_skin is spoiled three times, and a message kept from an
    // earlier case would satisfy the check below by itself.
    Log::StartCapture();
    const GameData& d = Start();
    EXPECT_TRUE(c.fellBack(d)) << c.field;
    EXPECT_TRUE(Log::CapturedContains(c.field)) << c.field;
    EXPECT_EQ(d.coins, 98765) << c.field;  // the rest of the save is kept
  }
}

TEST_F(GameDataTest, UnreadableSaveIsKeptAsideAndNeverOverwritten) {
  dir.PutBytes("data.dat", "not a save at all");
  GameData& d = Start();
  EXPECT_EQ(d.cur_season_lvl_id, 99);
  EXPECT_TRUE(Log::CapturedContains("data.dat.unreadable"));
  EXPECT_EQ(dir.Read("data.dat.unreadable"), "not a save at all");
  d.coins = 10;
  ASSERT_TRUE(d.Save());
  EXPECT_EQ(SavedOnDisk().coins, 10);

  // A second bad file takes the next name; the first stays as it was.
  const std::string cut = SaveFile::Write(SaveFixtures::Full()).substr(0, 300);
  // The first 300 bytes of a good save: it begins correctly and breaks off, unlike the plain text
  // above.
  dir.PutBytes("data.dat", cut);
  Start();
  EXPECT_EQ(dir.Read("data.dat.unreadable"), "not a save at all");
  EXPECT_EQ(dir.Read("data.dat.unreadable-2"), cut);
  // The bad file is moved, not copied, so no data.dat is left until the next Save.
  EXPECT_FALSE(FileIO::Exists(dir.SavePath()));
}

TEST_F(GameDataTest, SaveReplacesALongerFileWhole) {
  // The 5000 extra bytes make the old file longer than the new one. Writing over it in place would
  // leave a tail, which the exact comparison below would catch.
  dir.PutBytes("data.dat", SaveFile::Write(SaveFixtures::Full()) + std::string(5000, 'x'));
  GameData& d = Start();
  d.coins = 1;
  ASSERT_TRUE(d.Save());
  EXPECT_EQ(dir.Read("data.dat"), SaveFile::Write(d.ToSaveData()));
}

TEST_F(GameDataTest, DeleteRemovesTheFileButNotTheRecord) {
  GameData& d = Start();
  d.coins = 77;
  d.Save();
  d.Delete();
  EXPECT_FALSE(FileIO::Exists(dir.SavePath()));
  // The record in memory outlives its file, so a later Save could write the 77 coins again.
  EXPECT_EQ(d.coins, 77);
  d.Delete();  // nothing left to delete: no harm
}

TEST_F(GameDataTest, SecondInstanceDestroysItsObjectAndLeavesTheFirst) {
  GameData& first = Start();
  first.coins = 5;
  GameObject& other = world->CreateObject("Other");
  // The returned reference isn't kept, because this component's object is due to be destroyed.
  other.AddComponent<GameData>();
  // One frame is run before looking: by its end the second object must be gone and the static
  // pointer must still name the first record.
  world->Frame(1.f / 60.f);
  EXPECT_EQ(GameData::data, &first);
  EXPECT_EQ(world->Find("Other"), nullptr);
  EXPECT_EQ(first.coins, 5);
}
