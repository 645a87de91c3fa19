// Runs the game with a parsed command line: headless on a simulated clock, or in a window.
#pragma once

#include <string>

#include "app/CommandLine.h"

class ReplayPlayer;
namespace replay {
struct Start;
}

// Returns the process exit code.
int RunHeadless(const CommandLine& line);
int RunWindow(const CommandLine& line);
// Common start: data folder, log file, trace, the session's recorder (not when replaying; a
// replay's start, when given, names the course it plays), scenes registered and the first
// scene loaded.
bool StartGame(World& world, const CommandLine& line, const replay::Start* replayed = nullptr);

// The data folder a replay plays in, so the player's own save is never touched: a folder of
// this process under the system's temporary folder, removed when the replay ends.
class ReplayScratch {
 public:
  explicit ReplayScratch(const CommandLine& line);
  ~ReplayScratch();
  ReplayScratch(const ReplayScratch&) = delete;
  ReplayScratch& operator=(const ReplayScratch&) = delete;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

// Loads --replay and sets the world's options from its start; false after printing the one
// line saying why the file is refused.
bool PrepareReplay(const CommandLine& line, const ReplayScratch& scratch, ReplayPlayer& player, WorldOptions& options);
// After a replay's loop: false after printing the one line saying why it stopped early.
bool ReplayEnded(const CommandLine& line, const ReplayPlayer& player);
