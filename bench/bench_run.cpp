// A run on the longest generated level, headless, as the game plays it: the bot taps Play and
// steers, the runner scores its touchdown, slows down under the timing bar and throws, and the
// ball flies until it comes down. Reports the frame cost as a fraction of the 16.67 ms budget
// (mean, p99) and the heap allocations per frame after warm-up, counted by the replaced
// operator new below.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Log.h"
#include "run/IngameLogic.h"
#include "runner/BallRagdoll.h"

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
  // The lane at running speed, then the bar's slow motion, the stop and a flight of at most 10 s
  // of game time; the frames after the ball is down (the results' wait) end the measure.
  const int maxFrames = int((length + 60.f) / 50.f * 60.f) + 120 * 60;
  constexpr int AfterDown = 30;
  std::vector<double> cost;
  cost.reserve(size_t(maxFrames));
  bool touchdown = false;
  int downAt = -1;
  const long long before = gAllocations.load();
  for (int i = 0; i < maxFrames && (downAt < 0 || i < downAt + AfterDown); ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(Budget);
    cost.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    touchdown |= IngameLogic::Instance && IngameLogic::Instance->FinishResult;
    if (downAt < 0 && BallRagdoll::Instance && BallRagdoll::Instance->isDown) downAt = i;
  }
  const int frames = int(cost.size());
  const long long allocations = gAllocations.load() - before;
  double sum = 0.0;
  for (double c : cost) sum += c;
  std::vector<double> sorted = cost;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted[size_t(double(sorted.size() - 1) * 0.99)];
  std::printf("scene run_longest_level: level %d (finish at z %.0f), %d frames, runner at z %.0f\n", level,
              double(length), frames, double(MainPlayer::player()->currentPosition.z));
  const Vec3 ball = BallRagdoll::Instance ? BallRagdoll::Instance->Position() : Vec3(0.f);
  std::printf("touchdown %s, ball %s at x %.1f z %.0f\n", touchdown ? "yes" : "no",
              downAt >= 0 ? "down" : "not down", double(ball.x), double(ball.z));
  std::printf("frame cost / 16.67 ms: mean %.4f, p99 %.4f\n", sum / double(frames) / Budget, p99 / Budget);
  std::printf("heap allocations per frame after warm-up: %.3f (%lld in %d frames)\n",
              double(allocations) / double(frames), allocations, frames);
  return 0;
}
