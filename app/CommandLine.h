// The command line of `endzone`, parsed and validated before anything starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/World.h"

struct CommandLine {
  bool headless = false;
  std::string dataDir;
  std::optional<double> seconds;
  uint64_t seed = 1;
  std::optional<CivilDate> date;
  std::optional<int> autoplay;  // levels to play; 0 = no limit
  float botSkill = 0.7f;        // 0..1: the bot's reactions, steering and timing
  bool botTour = false;         // the bot also opens the menu's side screens
  std::vector<int> levels;      // a fixed course of levels; empty: the game's progression
  std::vector<int> difficulties;  // fixed difficulties, each over the whole course
  AdsMode ads = AdsMode::Watch;
  std::string lang;
  std::string screenshot;
  std::string contentDir;
  std::string trace;
  std::string logFile;
  std::string replay;  // a recorded level or session to play back instead of the player's input
  bool recordSession = false;  // record the whole session from boot instead of each level (replays/session.ezr)
  bool help = false;
};

struct ParseResult {
  std::optional<CommandLine> line;
  std::string error;  // one line naming the flag, when line is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* Usage();
// The data folder: --data-dir, else $XDG_DATA_HOME/endzone, else ~/.local/share/endzone.
std::string DefaultDataDir();
WorldOptions ToWorldOptions(const CommandLine& line);
