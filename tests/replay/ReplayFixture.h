// Sessions of the real game binary for replay tests: a save that starts at a chosen level and
// difficulty, one bot-played level recorded with its trace, and a recording played back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/FileIO.h"
#include "engine/World.h"
#include "state/GameData.h"
#include "state/SaveFile.h"

namespace replaytest {

namespace fs = std::filesystem;

inline fs::path Scratch(const std::string& what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + what;
  for (char& c : name)
    if (c == '/') c = '_';
  const fs::path p = fs::temp_directory_path() / ("ez_replay_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// A save, as the game writes it, that opens the menu on level number `level` (season
// level / 9, its level % 9) at the given difficulty.
inline void WriteLevelSave(const fs::path& dataDir, int level, int difficulty) {
  World w;
  GameData& g = w.CreateObject("Game").AddComponent<GameData>();
  g.cur_season_id = g.next_season_id = level / 9;
  g.cur_season_lvl_id = level % 9;
  g.cur_lvl_number = level;
  g.difficulty = g.difficulty_prev = difficulty;
  ASSERT_TRUE(FileIO::WriteAtomic((dataDir / "data.dat").string(), SaveFile::Write(g.ToSaveData())));
}

inline std::string Endzone() { return std::string(EZ_BINARY_DIR) + "/endzone"; }

// Runs the game headless with the arguments; its stderr goes to `log`. The exit code.
inline int RunGame(const std::string& args, const fs::path& log) {
  const std::string cmd = "ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy " + Endzone() + " --headless " + args + " 2>" +
                          log.string() + " >/dev/null";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadText(const fs::path& p) { return FileIO::ReadText(p.string()).value_or(std::string()); }

}  // namespace replaytest
