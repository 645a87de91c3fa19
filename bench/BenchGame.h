// What the benchmarks that play the real game share: choosing a generated level by its file,
// and bringing the bot to the first frame of a run on it.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "replay/GhostRunner.h"
#include "replay/ReplayRecorder.h"
#include "engine/World.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "scene/GameScenes.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

namespace bench {

constexpr float FrameTime = 1.f / 60.f;

// How far down the lane a level's finish lies (0 when it has none).
inline float FinishZ(const nlohmann::json& level) {
  for (const auto& o : level["objects"])
    if (o["kind"] == "FinishPos") return o["position"][2].get<float>();
  return 0.f;
}

// The level whose file scores highest; `best` gets that score.
template <class Score>
int BestLevel(Score score, float& best) {
  int level = 0;
  best = 0.f;
  for (int n = 0; n < 108; ++n) {
    std::ifstream in(std::string(EZ_SOURCE_DIR) + "/content/levels/lvl" + std::to_string(n) + ".json");
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) continue;
    const float s = score(doc);
    if (s > best) {
      best = s;
      level = n;
    }
  }
  return level;
}

inline bool Running() {
  const GamePlayer* p = MainPlayer::player();
  return p && p->isRun && p->enabled();
}

// Starts the game with the bot and plays until its run on `level` has begun; false (with a line
// on stderr naming `bench`) when it never does.
inline bool BeginRun(World& world, int level, const char* bench) {
  // As the game starts a session: the recorder and the ghost run every frame too.
  AddReplayRecorder(world);
  AddGhostRunner(world);
  AddAutoplay(world, 0);
  RegisterGameScenes(world);
  world.scenes.LoadScene(SceneLoader);
  // Until the game scene's record exists; then the next level to prepare is the chosen one.
  while (!GameData::data && world.time.unscaledTime < 30.0) world.Frame(FrameTime);
  if (!GameData::data) return std::fprintf(stderr, "%s: the game scene never came up\n", bench), false;
  GameData::data->cur_season_id = level / StaticValues::SeasonLevelMax;
  GameData::data->cur_season_lvl_id = level % StaticValues::SeasonLevelMax;
  while (!Running() && world.time.unscaledTime < 60.0) world.Frame(FrameTime);
  if (!Running()) return std::fprintf(stderr, "%s: the run never began\n", bench), false;
  return true;
}

}  // namespace bench
