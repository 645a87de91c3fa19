// A run on the longest generated level, headless, as the game plays it: the bot taps Play and
// steers. Reports the frame cost as a fraction of the 16.67 ms budget (mean, p99) and the heap
// allocations per frame after warm-up, counted by the replaced operator new below.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "scene/GameScenes.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr float Budget = 1.f / 60.f;

// The level whose finish lies furthest down the lane.
int LongestLevel(float& length) {
  int best = 0;
  length = 0.f;
  for (int n = 0; n < 108; ++n) {
    std::ifstream in(std::string(EZ_SOURCE_DIR) + "/content/levels/lvl" + std::to_string(n) + ".json");
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) continue;
    for (const auto& o : doc["objects"])
      if (o["kind"] == "FinishPos" && o["position"][2].get<float>() > length) {
        length = o["position"][2].get<float>();
        best = n;
      }
  }
  return best;
}

}  // namespace

int main() {
  Log::SetQuiet(true);
  float length = 0.f;
  const int level = LongestLevel(length);
  World world;
  AddAutoplay(world, 0);
  RegisterGameScenes(world);
  world.scenes.LoadScene(SceneLoader);
  // Until the game scene's record exists; then the next level to prepare is the longest one.
  while (!GameData::data && world.time.unscaledTime < 30.0) world.Frame(Budget);
  if (!GameData::data) return std::fprintf(stderr, "bench_run: the game scene never came up\n"), 1;
  GameData::data->cur_season_id = level / StaticValues::SeasonLevelMax;
  GameData::data->cur_season_lvl_id = level % StaticValues::SeasonLevelMax;
  while (!(MainPlayer::player() && MainPlayer::player()->isRun) && world.time.unscaledTime < 60.0) world.Frame(Budget);
  if (!MainPlayer::player() || !MainPlayer::player()->isRun)
    return std::fprintf(stderr, "bench_run: the run never began\n"), 1;

  for (int i = 0; i < 120; ++i) world.Frame(Budget);  // warm-up
  const int frames = int(std::min(length + 60.f, 1500.f) / 50.f * 60.f);
  std::vector<double> cost;
  cost.reserve(size_t(frames));
  const long long before = gAllocations.load();
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(Budget);
    cost.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  const long long allocations = gAllocations.load() - before;
  double sum = 0.0;
  for (double c : cost) sum += c;
  std::vector<double> sorted = cost;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted[size_t(double(sorted.size() - 1) * 0.99)];
  std::printf("scene run_longest_level: level %d (finish at z %.0f), %d frames, runner at z %.0f\n", level,
              double(length), frames, double(MainPlayer::player()->currentPosition.z));
  std::printf("frame cost / 16.67 ms: mean %.4f, p99 %.4f\n", sum / double(frames) / Budget, p99 / Budget);
  std::printf("heap allocations per frame after warm-up: %.3f (%lld in %d frames)\n",
              double(allocations) / double(frames), allocations, frames);
  return 0;
}
