// Headless speed: the real game with the bot, run on the level with the most objects per metre
// of lane, as fast as the machine allows. Reports simulated seconds per wall second over the
// bot's run (from its first frame until the run is over, at most a minute of game time) and the
// heap allocations meanwhile.
// Balance passes replay every level at every difficulty, so this figure sets their length.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/BenchGame.h"
#include "engine/Log.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr double MaxSeconds = 60.0;  // of game time, for a run that does not end sooner

int CountObjects(const nlohmann::json& objects) {
  int n = 0;
  for (const auto& o : objects) n += 1 + (o.contains("children") ? CountObjects(o["children"]) : 0);
  return n;
}

}  // namespace

int main() {
  Log::SetQuiet(true);
  float density = 0.f;
  const int level = bench::BestLevel(
      [](const nlohmann::json& doc) {
        const float z = bench::FinishZ(doc);
        return z > 0.f ? float(CountObjects(doc["objects"])) / z : 0.f;
      },
      density);
  World world;
  if (!bench::BeginRun(world, level, "bench_headless")) return 1;
  const size_t difficulty = GameData::Difficulty();

  int frames = 0;
  const long long before = gAllocations.load();
  const auto t0 = std::chrono::steady_clock::now();
  while (bench::Running() && frames < int(MaxSeconds / double(bench::FrameTime))) {
    world.Frame(bench::FrameTime);
    ++frames;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const long long allocations = gAllocations.load() - before;
  const double simulated = double(frames) * double(bench::FrameTime);
  std::printf("scene headless_densest_level: level %d, difficulty %zu (%.3f objects per metre), %d frames, "
              "runner at z %.0f\n",
              level, difficulty, double(density), frames, double(MainPlayer::player()->currentPosition.z));
  std::printf("simulated %.2f s in %.3f s wall: %.1f x real time\n", simulated, wall,
              simulated / std::max(wall, 1e-9));
  std::printf("heap allocations during the run: %lld (%.3f per frame)\n", allocations,
              double(allocations) / double(std::max(frames, 1)));
  return 0;
}
