// The finish zone: the shipped levels' landing circles taken by the game scene's zone, their
// multipliers, labels and places each run; the touchdown with the real runner and physics;
// the celebration effects one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "level/FinishCircle.h"
#include "level/FinishObject.h"
#include "level/FinishPos.h"
#include "run/IngameLogic.h"
#include "runner/BallRagdoll.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/PowerLine.h"
#include "state/StaticValues.h"
#include "scene/GameSceneParts.h"
#include "tests/flow/GameWorld.h"
#include "tests/runner/RunnerFixture.h"

using flowtest::GameWorld;
using flowtest::LogCapture;

namespace {

GameData& G() { return *GameData::data; }

// Loads level `seasonLevel` of season 0 in the real game scene.
void LoadLevel(GameWorld& gw, int seasonLevel) {
  G().cur_season_id = 0;
  G().next_season_id = 1;
  G().cur_season_lvl_id = seasonLevel;
  LevelManager::Instance->PrepareSeason();
  gw.Run(0.2f);
  ASSERT_NE(LevelManager::Instance->level_cur, nullptr);
}

}  // namespace

TEST(FinishZone, TakesTheLoadedLevelsCirclesAndPreparesThemEachRun) {
  LogCapture log;
  GameWorld gw;
  gw.LoadGameScene();
  LoadLevel(gw, 4);
  EXPECT_EQ(log.Count("skipped objects of kind FinishCircle"), 0);
  FinishObject* zone = FinishObject::Instance;
  ASSERT_NE(zone, nullptr);
  const LevelInfo& level = *LevelManager::Instance->level_cur;
  ASSERT_EQ(zone->finishCircles.size(), 5u);
  const Transform* marker = &level.finishPos.back()->transform();
  for (size_t i = 0; i < zone->finishCircles.size(); ++i) {
    const FinishCircle& c = *zone->finishCircles[i];
    EXPECT_EQ(c.transform().parent(), marker);
    EXPECT_EQ(c.gameObject().tag, "block");
    const Collider* trigger = c.gameObject().GetComponent<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_NE(c.prt, nullptr);
    ASSERT_NE(c.text, nullptr);
    EXPECT_EQ(c.type, i % 2 ? CircleType::coins : CircleType::mul);
  }

  struct Expect {
    float multiply;
    const char* label;
    float z;
  };
  const Expect expected[] = {
      {1.1f, "1.1x", 263.f}, {1.2f, "1.2x", 279.f}, {1.1f + 0.1f * 2.f, "1.3x", 295.f}, {1.4f, "1.4x", 311.f}, {1.5f, "1.5x", 330.f}};
  float firstX[5];
  for (int run = 0; run < 2; ++run) {
    zone->ResetFinish();
    bool moved = false;
    for (size_t i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      const FinishCircle& c = *zone->finishCircles[i];
      EXPECT_FLOAT_EQ(c.multiply, expected[i].multiply);
      EXPECT_EQ(c.text->text(), expected[i].label);
      EXPECT_NE(c.text->mesh, nullptr);
      const Vec3 p = c.transform().localPosition();
      EXPECT_GE(p.x, -17.f);
      EXPECT_LE(p.x, 17.f);
      EXPECT_EQ(p.y, 0.f);
      EXPECT_EQ(p.z, expected[i].z);
      if (run == 0) firstX[i] = p.x;
      moved = moved || p.x != firstX[i];
    }
    if (run == 1) {
      EXPECT_TRUE(moved) << "a new place across the lane each run";
    }
  }
  // Single precision: the third is a little above 1.3 and still reads 1.3x.
  EXPECT_GT(double(zone->finishCircles[2]->multiply), 1.3);
  EXPECT_NE(zone->finishCircles[2]->multiply, 1.3f);

  // Another level: its circles replace the old ones, which leave with their level.
  LoadLevel(gw, 5);
  ASSERT_EQ(zone->finishCircles.size(), 5u);
  const Transform* next = &LevelManager::Instance->level_cur->finishPos.back()->transform();
  for (FinishCircle* c : zone->finishCircles) EXPECT_EQ(c->transform().parent(), next);
  zone->ResetFinish();
  EXPECT_EQ(zone->finishCircles[4]->text->text(), "1.5x");
}

// A shipped level's finish with the real runner, timing bar and ball at one level of the throw
// upgrade: the runner crosses the line, stops and throws at the power the bar is stopped at.
// The circles are put in line with the throw (a player steers onto them).
class FinishThrowTest : public testing::TestWithParam<int> {
 protected:
  struct Landing {
    float power;
    float z;  // past the goal line
    float multiply;
  };

  void SetUp() override {
    gw.LoadGameScene();
    LoadLevel(gw, 4);
    gw.Run(3.f);  // the loading's own reset of the runner is over
    line = LevelManager::Instance->level_cur->finishPos.back()->transform().position().z;
  }
  // The bar stopped at `needle`, or by itself when there is none.
  Landing Throw(std::optional<float> needle) {
    G().lvls[0] = GetParam();
    GamePlayer& player = *MainPlayer::player();
    // Close to the line, past the last obstacles.
    player.SetRestorePosition(Vec3(0.f, 0.f, line - 15.f + StaticValues::RestoreBackDistance));
    player.PreparePlayer();
    IngameLogic::Instance->BeginIngame();
    for (FinishCircle* circle : FinishObject::Instance->finishCircles) {
      const Vec3 p = circle->transform().localPosition();
      circle->transform().SetLocalPosition(Vec3(0.f, p.y, p.z));
    }
    PowerLine& bar = *PowerLine::Instance;
    EXPECT_TRUE(gw.RunUntil([&] { return bar.IsActive(); }, 10.f));
    if (needle) {
      bar.cur = *needle;
      bar.StopRange();
    } else {
      EXPECT_TRUE(gw.RunUntil([&] { return bar.IsPressed(); }, 30.f)) << "the bar stops itself";
    }
    BallRagdoll& ball = *BallRagdoll::Instance;
    EXPECT_TRUE(gw.RunUntil([&] { return ball.isThrow; }, 20.f));
    EXPECT_NEAR(ball.Position().z - line, 45.f, 2.f) << "the layout's throw point";
    const double thrown = gw.world->time.time;
    EXPECT_TRUE(gw.RunUntil([&] { return ball.isDown; }, 12.f));
    // A trigger ends the flight on the next frame; the cap would take the full 10 s, in the air.
    EXPECT_LT(gw.world->time.time - thrown, double(BallRagdoll::maxWait) - 0.05) << "came down before the cap";
    const Landing landed{bar.PowerFloat(), ball.Position().z - line, G().RewardMultiply};
    gw.Run(0.5f);
    return landed;
  }
  float BestCircle() const {
    float best = 0.f;
    for (const FinishCircle* c : FinishObject::Instance->finishCircles) best = std::max(best, c->multiply);
    return best;
  }

  LogCapture log;
  GameWorld gw;
  float line = 0.f;
};

// What counts is the power, not the needle: it peaks at 45 degrees and falls either side. Of
// two stops with the same arm, the one with more power comes down no nearer and in a circle of
// no lower multiplier (no circle counts as 1x), and every perfect stop (the needle in [40, 50))
// comes down in the best circle.
TEST_P(FinishThrowTest, APerfectStopLandsInTheBestCircleAndMorePowerNeverInAWorseOne) {
  std::vector<float> needles = {40.f, 49.9f};  // the perfect band's weakest stops
  for (float n = 0.f; n <= 45.f; n += 3.f) needles.push_back(n);
  std::vector<std::pair<Landing, float>> landings;
  for (float needle : needles) landings.push_back({Throw(needle), needle});
  std::sort(landings.begin(), landings.end(), [](const auto& a, const auto& b) { return a.first.power < b.first.power; });
  const float best = BestCircle();
  ASSERT_GT(best, 1.f);
  for (size_t i = 0; i < landings.size(); ++i) {
    const auto& [l, needle] = landings[i];
    SCOPED_TRACE(testing::Message() << "needle " << needle << " power " << l.power << " came down " << l.z
                                    << " with " << l.multiply);
    if (needle >= PowerLine::PerfectMin && needle < PowerLine::PerfectMax) {
      EXPECT_FLOAT_EQ(l.multiply, best);
    }
    if (i == 0) continue;
    const Landing& weaker = landings[i - 1].first;
    // The runner's stop scatters the throw point by about half a unit.
    EXPECT_GE(l.z, weaker.z - 1.f);
    EXPECT_GE(l.multiply, weaker.multiply) << "after " << weaker.multiply << " at power " << weaker.power;
  }
}

// No tap: the bar stops itself in an end band, a weak throw that reaches no circle with any arm;
// so does a tap as weak, at the start of the first swing, where the needle turns, or at the
// band's edge (the strongest stop the bar makes itself): none does worse than no tap.
TEST_P(FinishThrowTest, NoTapIsAWeakThrowAndNoWeakTapDoesWorse) {
  const Landing none = Throw(std::nullopt);
  EXPECT_GT(none.power, 0.06f);
  EXPECT_LT(none.power, 0.16f);
  EXPECT_FLOAT_EQ(none.multiply, 1.f) << "came down " << none.z;
  for (float needle : {2.f, 5.f, 7.f}) {
    SCOPED_TRACE(needle);
    const Landing tap = Throw(needle);
    EXPECT_LE(tap.power, 7.f / 45.f + 1e-6f);
    EXPECT_GE(tap.multiply, none.multiply);
    EXPECT_FLOAT_EQ(tap.multiply, 1.f) << "came down " << tap.z;
  }
}

INSTANTIATE_TEST_SUITE_P(ThrowUpgrade, FinishThrowTest, testing::Values(0, 1, 10, 40, 99));

// The real runner running into the zone at z 100.
class FinishTouchdownTest : public RunnerFixture {
 protected:
  static constexpr float ZoneZ = 100.f;
  FinishTouchdownTest() {
    world.BeginBuild();
    zoneObject = &world.CreateObject("FinishZone");
    zoneObject->transform.SetPosition(Vec3(0.f, 0.f, ZoneZ));
    BuildFinishZone(world, *zoneObject);
    world.EndBuild();
    zone = FinishObject::Instance;
  }
  // Runs until the runner's z passes `z` (at most 60 s, as the timing bar's slow motion may
  // still be running out).
  void RunPast(float z) {
    for (int i = 0; i < 3600 && player->PlayerPosition().z < z; ++i) Run(1);
    EXPECT_GE(player->PlayerPosition().z, z) << "the runner runs on";
  }

  GameObject* zoneObject = nullptr;
  FinishObject* zone = nullptr;
};

TEST_F(FinishTouchdownTest, TheTouchdownCountsOnceUntilTheNextReset) {
  LogCapture log;
  const std::string path = ::testing::TempDir() + "finish_trace.jsonl";
  ASSERT_TRUE(world.trace.Open(path));
  zone->ResetFinish();
  Go();
  // Through the touchdown trigger (z 100 to 104), short of the end zone's ground beyond.
  RunPast(ZoneZ + 3.5f);
  EXPECT_EQ(log.Count("GAME FINISH"), 1);
  EXPECT_TRUE(IngameLogic::Instance->FinishResult);
  EXPECT_FALSE(zone->col->enabled());

  // The runner stops past the line; run again from the restore point: entered again, not
  // counted again.
  player->PreparePlayer();
  Go();
  RunPast(ZoneZ + 3.5f);
  EXPECT_EQ(log.Count("GAME FINISH"), 1);

  // Re-armed by the next run's reset.
  player->PreparePlayer();
  zone->ResetFinish();
  Go();
  RunPast(ZoneZ + 3.5f);
  EXPECT_EQ(log.Count("GAME FINISH"), 2);

  world.trace.Close();
  std::ifstream in(path);
  std::string line;
  int touchdowns = 0;
  while (std::getline(in, line)) touchdowns += line.find("\"event\":\"touchdown\"") != std::string::npos;
  EXPECT_EQ(touchdowns, 2);
}

// A fire rush's jump from the last block's pads carries the runner over the touchdown trigger
// (4 high) and down past the line onto the end zone's ground: it scored when it crossed the
// line, once, and the ground behind it is no obstacle. It stops and throws like a runner on
// foot.
TEST_F(FinishTouchdownTest, ARunnerLaunchedOverTheLineScoresOnceAndLandsUnharmed) {
  LogCapture log;
  const std::string path = ::testing::TempDir() + "finish_over_line.jsonl";
  ASSERT_TRUE(world.trace.Open(path));
  zone->ResetFinish();
  Go();
  player->StartFireRush();
  RunPast(ZoneZ - 46.f);
  IngameLogic::Instance->heart_count = 3;
  player->PlayerJump(2.f);
  float yAtLine = 0.f;
  for (int i = 0; i < 120 && zone->col->enabled(); ++i) {
    Run(1);
    yAtLine = player->PlayerTransform()->position().y;
  }
  EXPECT_GT(yAtLine, 4.f) << "over the trigger, not through it";
  EXPECT_TRUE(RunUntil([&] { return BallRagdoll::Instance->isThrow; }, 60.f)) << "stops and throws";
  const Vec3 at = player->PlayerTransform()->position();
  EXPECT_GT(at.z, ZoneZ + 5.f) << "past the start of the end zone's ground";
  EXPECT_LT(at.y, 0.5f) << "down on it";
  EXPECT_EQ(log.Count("GAME FINISH"), 1);
  EXPECT_TRUE(IngameLogic::Instance->FinishResult);
  EXPECT_FALSE(player->isKicked);
  EXPECT_EQ(IngameLogic::Instance->heart_count, 3);
  world.trace.Close();

  std::ifstream in(path);
  int touchdowns = 0;
  for (std::string line; std::getline(in, line);) {
    EXPECT_EQ(line.find("\"event\":\"solid_hit\""), std::string::npos) << line;
    touchdowns += line.find("\"event\":\"touchdown\"") != std::string::npos;
  }
  EXPECT_EQ(touchdowns, 1);
}

// The celebration effects start one by one, 0.2 s of game time apart, and the repetition ends
// after the last; a zone with none plays nothing and stops at once.
TEST_F(FinishTouchdownTest, CelebrationEffectsPlayOneEvery02Seconds) {
  ASSERT_EQ(zone->prts.size(), 6u);
  zone->PlayerFinished();
  const double start = world.time.time;
  std::vector<double> began(zone->prts.size(), -1.0);
  // The touchdown's timing bar slows the game: 1.2 s of game time takes longer.
  while (world.time.time - start < 1.2) {
    Run(1);
    for (size_t k = 0; k < zone->prts.size(); ++k)
      if (began[k] < 0.0 && zone->prts[k]->isPlaying()) began[k] = world.time.time - start;
  }
  for (size_t k = 0; k < began.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(began[k], 0.2 * double(k), 0.02);
  }
  EXPECT_FALSE(zone->IsInvoking("PrtFinish"));
  EXPECT_EQ(zone->prt_id, 6);

  for (ParticleEffect* p : zone->prts) world.DestroyImmediate(p->gameObject());
  GameObject& bare = world.CreateObject("BareZone");
  bare.AddComponent<BoxCollider>().SetTrigger(true);
  FinishObject& empty = bare.AddComponent<FinishObject>();
  ASSERT_TRUE(empty.prts.empty());
  empty.PlayerFinished();
  Run(2);
  EXPECT_FALSE(empty.IsInvoking("PrtFinish"));
}
