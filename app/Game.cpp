#include "app/Game.h"

#include "app/Autoplay.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "flow/LevelPlan.h"
#include "scene/GameScenes.h"

bool StartGame(World& world, const CommandLine& line) {
  if (!FileIO::MakeDirs(world.options().dataDir)) {
    Log::Warning("cannot create the data folder %s; nothing will be stored",
                 Quoted(world.options().dataDir).c_str());
  }
  if (!line.trace.empty() && !world.trace.Open(line.trace)) {
    Log::Warning("cannot write the trace file %s", Quoted(line.trace).c_str());
    return false;
  }
  if (line.autoplay) AddAutoplay(world, *line.autoplay, line.botSkill, line.botTour);
  if (!line.levels.empty() || !line.difficulties.empty()) AddLevelPlan(world, line.levels, line.difficulties);
  RegisterGameScenes(world);
  world.scenes.LoadScene(SceneLoader);
  return true;
}

int RunHeadless(const CommandLine& line) {
  World world(ToWorldOptions(line));
  if (!StartGame(world, line)) return 1;
  const double seconds = line.seconds.value_or(60.0 * 60.0 * 24.0);
  const double end = seconds - 1e-6;
  while (world.time.unscaledTime < end && !world.quitRequested) world.Frame(1.f / 60.f);
  QuitGame(world);
  return 0;
}
