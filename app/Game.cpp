/*
 * Starts a game world from the command line and runs it without a window, stepping frames of a
 * fixed or replayed length until time, a quit or the end of the replay stops it. A replay is
 * loaded first, as it changes the options the world is built from and supplies the course
 * StartGame sets up. Failures to start, and a replay that stops early, end in exit code 1.
 */
#include "app/Game.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/Autoplay.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "flow/LevelPlan.h"
#include "replay/GhostRunner.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "scene/GameScenes.h"

bool StartGame(World& world, const CommandLine& line, const replay::Start* replayed) {
  // A missing data folder only costs the saves, so the start goes on; a trace that cannot be
  // opened ends it.
  if (!FileIO::MakeDirs(world.options().dataDir)) {
    Log::Warning("cannot create the data folder %s; nothing will be stored",
                 Quoted(world.options().dataDir).c_str());
  }
  // A level's replay opens its trace where it takes over (ReplayPlayer).
  const bool resumed = replayed && replayed->resume;
  if (!line.trace.empty() && !resumed && !world.trace.Open(line.trace)) {
    Log::Warning("cannot write the trace file %s", Quoted(line.trace).c_str());
    return false;
  }
  // A replay plays the course its session was recorded on.
  const std::vector<int>& levels = replayed ? replayed->levels : line.levels;
  const std::vector<int>& difficulties = replayed ? replayed->difficulties : line.difficulties;
  if (!replayed) AddReplayRecorder(world, levels, difficulties, line.recordSession);
  AddGhostRunner(world);
  // Tests whether the option was given, not its value: 0 still adds the bot, with no limit on
  // levels.
  if (line.autoplay) AddAutoplay(world, *line.autoplay, line.botSkill, line.botTour);
  // A level's replay goes on with its course at that level's step.
  if (!levels.empty() || !difficulties.empty())
    AddLevelPlan(world, levels, difficulties, resumed ? replayed->resume->planStep : 0);
  RegisterGameScenes(world);
  world.scenes.LoadScene(SceneLoader);
  return true;
}

ReplayScratch::ReplayScratch(const CommandLine& line) {
  if (line.replay.empty()) return;
  // The process id keeps replays running at the same time out of each other's folders.
  dir_ = (std::filesystem::temp_directory_path() / ("endzone-replay-" + std::to_string(::getpid()))).string();
}

ReplayScratch::~ReplayScratch() {
  std::error_code ec;
  // The error code overload reports a failed removal without throwing, which in a destructor would
  // end the process.
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

bool PrepareReplay(const CommandLine& line, const ReplayScratch& scratch, ReplayPlayer& player, WorldOptions& options) {
  std::string error;
  // Prepare runs only once Load has succeeded, so error holds the reason of whichever failed.
  if (!player.Load(line.replay, error) || !player.Prepare(scratch.dir(), options, error)) {
    std::fprintf(stderr, "endzone: cannot play the replay %s: %s\n", Quoted(line.replay).c_str(), error.c_str());
    return false;
  }
  player.SetTrace(line.trace);
  return true;
}

bool ReplayEnded(const CommandLine& line, const ReplayPlayer& player) {
  if (player.error().empty()) return true;
  std::fprintf(stderr, "endzone: the replay %s stopped: %s\n", Quoted(line.replay).c_str(), player.error().c_str());
  return false;
}

int RunHeadless(const CommandLine& line) {
  WorldOptions options = ToWorldOptions(line);
  ReplayPlayer replay;
  // Declared before the world, so it is destroyed after it and the folder outlasts everything that
  // plays in it.
  const ReplayScratch scratch(line);
  const bool replaying = !line.replay.empty();
  if (replaying && !PrepareReplay(line, scratch, replay, options)) return 1;
  World world(options);
  if (!StartGame(world, line, replaying ? &replay.file().start : nullptr)) return 1;
  const double seconds = line.seconds.value_or(60.0 * 60.0 * 24.0);
  // The margin absorbs rounding in the clock: with seconds at 1, a time of 0.9999995 ends the loop
  // instead of running one more frame.
  const double end = seconds - 1e-6;
  float delta = 1.f / 60.f;
  while (world.time.unscaledTime < end && !world.quitRequested) {
    // Replaces delta with the recorded frame's before the world steps; without a replay it stays
    // 1/60.
    if (replaying && !replay.Next(world, delta)) break;
    world.Frame(delta);
    if (ReplayRecorder* r = ReplayRecorder::Instance) r->FrameEnded();
  }
  QuitGame(world);
  return !replaying || ReplayEnded(line, replay) ? 0 : 1;
}
