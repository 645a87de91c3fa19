// Runs headless, as the game plays them: the bot taps Play and steers. Two named scenes, each in
// a fresh world: the longest generated level, and the level with the most defenders (they start,
// dive and fall as ragdolls around the runner). Reports the frame cost as a fraction of the
// 16.67 ms budget (mean, p99) and the heap allocations per frame after warm-up, counted by the
// replaced operator new below.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Log.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "level/GameEnemy.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr float Budget = bench::FrameTime;

float Defenders(const nlohmann::json& level) {
  int n = 0;
  auto walk = [&n](const nlohmann::json& objects, auto& self) -> void {
    for (const auto& o : objects) {
      if (o["kind"] == "GameEnemy" && o.value("type", "") != "checkpoint") ++n;
      if (o.contains("children")) self(o["children"], self);
    }
  };
  walk(level["objects"], walk);
  return float(n);
}

// What the level's defenders did during the measured frames.
struct DefenderCounts {
  std::vector<GameEnemy*> enemies;
  std::vector<unsigned char> seen;  // bit 0 ran, 1 dived, 2 ragdoll
  void Watch() {
    enemies.clear();
    if (LevelManager::Instance && LevelManager::Instance->level_cur)
      enemies = LevelManager::Instance->level_cur->lvlEnemies;
    seen.assign(enemies.size(), 0);
  }
  void Sample() {
    for (size_t i = 0; i < enemies.size(); ++i) {
      const GameEnemy& e = *enemies[i];
      seen[i] |= (e.isRun || e.speedChanged ? 1 : 0) | (e.isJump ? 2 : 0) | (e.isRagdoll ? 4 : 0);
    }
  }
  int Count(int bit) const { return int(std::count_if(seen.begin(), seen.end(), [bit](unsigned char s) { return s & bit; })); }
};

int Measure(const char* scene, int level, float length) {
  World world;
  if (!bench::BeginRun(world, level, "bench_run")) return 1;
  for (int i = 0; i < 120; ++i) world.Frame(Budget);  // warm-up
  const int frames = int(std::min(length + 60.f, 1500.f) / 50.f * 60.f);
  std::vector<double> cost;
  cost.reserve(size_t(frames));
  DefenderCounts defenders;
  defenders.Watch();
  const long long before = gAllocations.load();
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(Budget);
    cost.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    defenders.Sample();
  }
  const long long allocations = gAllocations.load() - before;
  double sum = 0.0;
  for (double c : cost) sum += c;
  std::vector<double> sorted = cost;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted[size_t(double(sorted.size() - 1) * 0.99)];
  std::printf("scene %s: level %d (finish at z %.0f), %d frames, runner at z %.0f\n", scene, level, double(length),
              frames, double(MainPlayer::player()->currentPosition.z));
  std::printf("  defenders: %zu, ran %d, dived %d, fell as ragdolls %d\n", defenders.enemies.size(),
              defenders.Count(1), defenders.Count(2), defenders.Count(4));
  std::printf("  frame cost / 16.67 ms: mean %.4f, p99 %.4f\n", sum / double(frames) / Budget, p99 / Budget);
  std::printf("  heap allocations per frame after warm-up: %.3f (%lld in %d frames)\n",
              double(allocations) / double(frames), allocations, frames);
  return 0;
}

}  // namespace

int main() {
  Log::SetQuiet(true);
  float length = 0.f;
  const int longest = bench::BestLevel(bench::FinishZ, length);
  if (int failed = Measure("run_longest_level", longest, length)) return failed;
  float defenders = 0.f;
  const int crowded = bench::BestLevel(Defenders, defenders);
  std::ifstream in(std::string(EZ_SOURCE_DIR) + "/content/levels/lvl" + std::to_string(crowded) + ".json");
  return Measure("run_most_defenders", crowded, bench::FinishZ(nlohmann::json::parse(in)));
}
