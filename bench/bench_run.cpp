// A run on the longest generated level, headless, as the game plays it: the bot taps Play and
// steers. Reports the frame cost as a fraction of the 16.67 ms budget (mean, p99) and the heap
// allocations per frame after warm-up, counted by the replaced operator new below.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Log.h"

#include "bench/AllocationCounter.h"

constexpr float Budget = bench::FrameTime;

int main() {
  Log::SetQuiet(true);
  float length = 0.f;
  // The level whose finish lies furthest down the lane.
  const int level = bench::BestLevel(bench::FinishZ, length);
  World world;
  if (!bench::BeginRun(world, level, "bench_run")) return 1;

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
