// The ghost runs the best replay's path in step with the run's game time, drawn translucent and
// with nothing the physics could touch; switched off, or without a usable best, there is none.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/FileIO.h"
#include "engine/physics/Collider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "replay/GhostRunner.h"
#include "replay/ReplayFile.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

// A best run of level 0 whose path goes straight down the lane at x = 3, 10 units a second.
std::string BestOfLevel0() {
  // Only the path is filled; the rest keeps its defaults. Points 1 unit apart at 10 units a second
  // are a tenth of a second apart, so 600 of them last about a minute, far longer than the test
  // runs.
  replay::File f;
  for (int i = 0; i < 600; ++i) f.path.emplace_back(3.f, 0.f, float(i));
  return replay::Encode(f);
}

// The ASSERT macros need a function returning void, and they leave only this helper: a failure is
// recorded, but the calling test goes on.
void Put(const std::string& dataDir, const std::string& name, const std::string& bytes) {
  ASSERT_TRUE(FileIO::MakeDirs(dataDir + "/replays"));
  ASSERT_TRUE(FileIO::WriteAtomic(dataDir + "/replays/" + name, bytes));
}

// The player is checked first because polling may begin before there is one.
bool Running() { return MainPlayer::player() && MainPlayer::player()->isRun; }

TEST(GhostRunner, RunsTheBestPathInStepTranslucentAndUntouchable) {
  LogCapture quiet;
  GameWorld gw;
  Put(gw.dataDir, "0-best.ezr", BestOfLevel0());
  World& w = *gw.world;
  AddGhostRunner(w);
  // Autoplay starts level 0, the level whose best was stored above, and the file is written before
  // the ghost is added or the scene loaded.
  AddAutoplay(w, 0);
  gw.LoadGameScene();
  ASSERT_TRUE(gw.RunUntil(Running, 10.f));
  GhostRunner& ghost = *GhostRunner::Instance;
  ASSERT_TRUE(ghost.running());
  const double t0 = w.time.time;
  const float z0 = ghost.position().z;
  gw.Run(1.5f);
  // Measured from a moment within the run, so the ghost's start does not matter: 1.5 seconds give
  // about 15 units. The tolerance of 0.05 allows 5 milliseconds of drift.
  EXPECT_NEAR(ghost.position().z - z0, 10.0 * (w.time.time - t0), 0.05);
  EXPECT_FLOAT_EQ(ghost.position().x, 3.f);
  EXPECT_NE(ghost.position().z, MainPlayer::player()->currentPosition.z) << "its own path, not the runner's";

  ASSERT_TRUE(ghost.body() && ghost.body()->activeInHierarchy());
  std::vector<Collider*> colliders;
  // The true includes inactive objects, so a collider that is merely switched off would be found
  // too.
  ghost.body()->GetComponentsInChildren(colliders, true);
  EXPECT_TRUE(colliders.empty());
  std::vector<SkinnedMeshRenderer*> renderers;
  ghost.body()->GetComponentsInChildren(renderers, true);
  ASSERT_FALSE(renderers.empty());
  for (SkinnedMeshRenderer* r : renderers) {
    ASSERT_GT(r->materialCount(), 0);
    EXPECT_TRUE(r->sharedMaterial(0)->transparent());
    EXPECT_LE(r->sharedMaterial(0)->GetColor("_Color").a, GhostRunner::Alpha);
  }
}

TEST(GhostRunner, ThereIsNoneWhenSwitchedOffOrWithoutAUsableBest) {
  struct Case {
    const char* what;
    const char* setting;  // stored "ghost" value, nullptr: absent
    bool writeBest;
    bool damage;
  };
  const Case cases[] = {
      {"switched off", "0", true, false},
      {"no best run", nullptr, false, false},
      {"a damaged best", "1", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture quiet;
    GameWorld gw;
    std::string best = BestOfLevel0();
    // Flips bits of one byte in the body and leaves the header alone, so the stored checksum no
    // longer matches.
    if (c.damage) best[replay::HeaderSize + 9] ^= 0x5a;
    if (c.writeBest) Put(gw.dataDir, "0-best.ezr", best);
    World& w = *gw.world;
    if (c.setting) w.settings.SetInt(GhostRunner::SettingKey, std::atoi(c.setting));
    AddGhostRunner(w);
    AddAutoplay(w, 0);
    gw.LoadGameScene();
    // Waits until the runner is running, the point at which the first test sees its ghost, so that
    // its absence here means something.
    ASSERT_TRUE(gw.RunUntil(Running, 10.f));
    gw.Run(0.5f);
    EXPECT_FALSE(GhostRunner::Instance->running());
    EXPECT_TRUE(!GhostRunner::Instance->body() || !GhostRunner::Instance->body()->activeInHierarchy());
  }
}

}  // namespace
