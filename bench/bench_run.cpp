// Runs headless, as the game plays them: the bot taps Play and steers, the runner scores its
// touchdown, slows down under the timing bar and throws, and the ball flies until it comes down.
// Three named scenes, each in a fresh world: the longest generated level, the level with the
// most defenders (they start, dive and fall as ragdolls around the runner), and the level with
// the most pieces (defenders, teammates, traps, breakables, pickups). Reports the frame
// cost as a fraction of the 16.67 ms budget (mean, p99) and the heap allocations per frame after
// warm-up, counted by the replaced operator new below.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Log.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "level/GameEnemy.h"
#include "run/IngameLogic.h"
#include "runner/BallRagdoll.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr float Budget = bench::FrameTime;

// How many objects of the level pass `counts`.
template <class Counts>
float Count(const nlohmann::json& level, Counts counts) {
  int n = 0;
  auto walk = [&](const nlohmann::json& objects, auto& self) -> void {
    for (const auto& o : objects) {
      if (counts(o)) ++n;
      if (o.contains("children")) self(o["children"], self);
    }
  };
  walk(level["objects"], walk);
  return float(n);
}

float Defenders(const nlohmann::json& level) {
  return Count(level, [](const nlohmann::json& o) { return o["kind"] == "GameEnemy" && o.value("type", "") != "checkpoint"; });
}

// Defenders, teammates, traps, breakables and pickups.
float Pieces(const nlohmann::json& level) {
  static const char* const kinds[] = {"GameEnemy", "EnemyStatic", "GameTeammate", "TrapBall", "TrapPush",
                                      "ObjectMoving", "ObjectBreak", "ItemCoin", "ItemKey", "ItemJump",
                                      "ShieldTrigger", "FlyTrigger"};
  return Count(level, [](const nlohmann::json& o) {
    return std::any_of(std::begin(kinds), std::end(kinds), [&o](const char* k) { return o["kind"] == k; });
  });
}

float FinishOf(int level) {
  std::ifstream in(std::string(EZ_SOURCE_DIR) + "/content/levels/lvl" + std::to_string(level) + ".json");
  return bench::FinishZ(nlohmann::json::parse(in));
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
  int Count(int bit) const {
    return int(std::count_if(seen.begin(), seen.end(), [bit](unsigned char s) { return s & bit; }));
  }
};

int Measure(const char* scene, int level, float length) {
  World world;
  if (!bench::BeginRun(world, level, "bench_run")) return 1;
  const size_t difficulty = GameData::Difficulty();
  for (int i = 0; i < 120; ++i) world.Frame(Budget);  // warm-up
  // The lane at running speed, then the bar's slow motion, the stop and a flight of at most 10 s
  // of game time; the frames after the ball is down (the results' wait) end the measure.
  const int maxFrames = int((length + 60.f) / 50.f * 60.f) + 120 * 60;
  constexpr int AfterDown = 30;
  std::vector<double> cost;
  cost.reserve(size_t(maxFrames));
  DefenderCounts defenders;
  defenders.Watch();
  bool touchdown = false;
  int downAt = -1;
  const long long before = gAllocations.load();
  for (int i = 0; i < maxFrames && (downAt < 0 || i < downAt + AfterDown); ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(Budget);
    cost.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    defenders.Sample();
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
  const Vec3 ball = BallRagdoll::Instance ? BallRagdoll::Instance->Position() : Vec3(0.f);
  std::printf("scene %s: level %d, difficulty %zu (finish at z %.0f), %d frames\n", scene, level, difficulty,
              double(length), frames);
  std::printf("  touchdown %s, ball %s at x %.1f z %.0f\n", touchdown ? "yes" : "no",
              downAt >= 0 ? "down" : "not down", double(ball.x), double(ball.z));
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
  if (int failed = Measure("run_most_defenders", crowded, FinishOf(crowded))) return failed;
  float pieces = 0.f;
  const int busiest = bench::BestLevel(Pieces, pieces);
  return Measure("run_most_pieces", busiest, FinishOf(busiest));
}
