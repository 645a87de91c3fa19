// The traps as levels build them, with the real physics: the ball released by the runner
// coming near, the launcher's cycle, the moving obstacle's legs and waits by difficulty, and
// the resets the level's hook runs on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "level/ObjectBreak.h"
#include "level/ObjectMoving.h"
#include "level/TrapBall.h"
#include "level/TrapPush.h"
#include "run/IngameFail.h"
#include "tests/level/LaneFixture.h"

namespace {

using leveljson::json;
using leveljson::Obj;

// Each helper writes one trap as level json, has the lane build it, and returns the trap's
// component looked up by name under the new root. The tests then read the component's public state
// between frames, so they depend on the order in which its flags and colliders change.
class TrapsTest : public LaneFixture {
 protected:
  // A ball on a mount tilted back towards the runner, as generated levels place it.
  TrapBall& Ball(float z, int breakId = 0) {
    // The mount carries the height of 3 and the -30 degree tilt, while the ball sits at its local
    // origin. A ball that is back in place therefore has a local position of about zero, which is
    // what the reset check measures.
    json mount = Obj("Transform", "mount", {0, 3, z});
    mount["rotation"] = {-30, 0, 0};
    mount["children"] = json::array({Obj("TrapBall", "ball", {0, 0, 0},
                                         {{"hitRadius", 3}, {"activationRadius", 45}, {"break_id", breakId},
                                          {"color", "#8a5a3a"}})});
    return *Named(*Place(json::array({mount})), "mount/ball").GetComponent<TrapBall>();
  }
  // The marker named by targetPos has the launcher's own position and rotation, so the place it
  // must return to is known exactly. The 90 degree turn about y makes forward point along +x,
  // across the lane.
  TrapPush& Pusher(bool randomValues) {
    json from = Obj("Transform", "from", {-24, 2, 300});
    from["rotation"] = {0, 90, 0};
    json push = Obj("TrapPush", "push", {-24, 2, 300},
                    {{"targetPos", "from"}, {"pushForce", 50}, {"time_reload", 1.5}, {"start_delay", 0.5},
                     {"randomValues", randomValues}, {"break_id", 2}, {"mesh", "box"}, {"color", "#4a5566"}});
    push["rotation"] = {0, 90, 0};
    push["scale"] = {3.5, 3.5, 3.5};
    return *Named(*Place(json::array({from, push})), "push").GetComponent<TrapPush>();
  }
  // The settings are written over the base json last, so a key given by a test replaces a default
  // of the same name. The two poses lie 30 units apart, from x -15 to x 15.
  ObjectMoving& Mover(json settings) {
    json far = Obj("Transform", "far", {15, 1.5, 300});
    json m = Obj("ObjectMoving", "move", {-15, 1.5, 300},
                 {{"trans_target", "far"}, {"break_id", -1}, {"mesh", "box"}, {"color", "#7a7f87"}});
    for (auto& [k, v] : settings.items()) m[k] = v;
    return *Named(*Place(json::array({far, m})), "move").GetComponent<ObjectMoving>();
  }
};

TEST_F(TrapsTest, TheRunnerComingNearReleasesTheBallWhichRollsAtItHitsAndWaitsAgainAfterAReset) {
  TrapBall& ball = Ball(80.f);
  ASSERT_EQ(ball.cols.size(), 3u);  // hit collider, activation zone, the solid core
  EXPECT_TRUE(ball.rb->isKinematic);
  // The ball is at z 80 and its zone reaches 45, so the runner has to cover about 35 units before
  // the release.
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return ball.isActive; }, 2.f));
  EXPECT_NEAR(glm::distance(player->currentPosition, ball.transform().position()), 45.f, 4.f);
  EXPECT_FALSE(ball.rb->isKinematic);
  EXPECT_FALSE(ball.cols[1]->enabled()) << "the zone stays off";
  // The hit collider is still off at the moment of release and comes on within the next 0.2 s, so
  // the two states have to be checked in this order.
  EXPECT_FALSE(ball.cols[0]->enabled());
  EXPECT_FLOAT_EQ(ball.moveDown.z, -StaticValues::DiffEnemySpeed[0]);
  ASSERT_TRUE(RunUntil([&] { return ball.cols[0]->enabled(); }, 0.2f));
  Run(1);
  EXPECT_LT(ball.rb->velocity().z, -5.f) << "launched back at the runner";
  ASSERT_TRUE(RunUntil([&] { return IngameLogic::Instance->hit_count > 0; }, 2.f)) << "the ball hits";
  EXPECT_EQ(IngameLogic::Instance->heart_count, 2);
  EXPECT_TRUE(player->isDamaged) << "a breakable ball slows";
  ObjectBreak& broken = *ball.obj_break;
  EXPECT_TRUE(broken.isBreak);

  // Broken by the runner: the reset leaves it where it rolled. Broken (again) by a teammate:
  // back on its mount.
  ball.ResetTrapBall();
  EXPECT_TRUE(ball.isActive);
  broken.BreakObject(false);
  // This reset is run by its string name instead of by a direct call, so the name lookup is tested
  // together with the reset.
  ASSERT_TRUE(ball.CallOp("ResetTrapBall"));
  EXPECT_FALSE(ball.isActive);
  EXPECT_TRUE(ball.rb->isKinematic);
  EXPECT_LT(glm::length(ball.transform().localPosition()), 1e-4f) << "back on its mount";
  EXPECT_TRUE(ball.cols[1]->enabled());
  EXPECT_FALSE(broken.isBreak);
  EXPECT_TRUE(broken.rends[0]->enabled());
  // The restored state has to be checked before these two frames, because the re-enabled zone
  // releases the ball again as soon as the world runs.
  Run(2);
  EXPECT_TRUE(ball.isActive) << "armed again: the runner, still near, releases it once more";
}

TEST_F(TrapsTest, AReleasedBallOffScreenIsFrozenAndMovesOnWhenSeenAgain) {
  TrapBall& ball = Ball(80.f);
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return ball.isActive; }, 2.f));
  // The visibility callbacks are called by hand, so the freeze is tested without moving the
  // camera. The position must stay exactly equal while frozen, and only then does a move of over
  // 0.5 show that the ball was resumed.
  ball.OnBecameInvisible();
  const Vec3 at = ball.transform().position();
  Run(10);
  EXPECT_EQ(ball.transform().position(), at);
  ball.OnBecameVisible();
  Run(30);
  EXPECT_GT(glm::distance(ball.transform().position(), at), 0.5f);
}

// One cycle is followed through its flags: isActive starts the growth, goPush starts the flight
// with the collider on and the body dynamic, goScale starts the shrinking, and goPush falling
// again means the launcher is back, kinematic and without its collider.
TEST_F(TrapsTest, TheLauncherGrowsPushesFliesAndShrinksOnItsTimer) {
  for (const bool randomValues : {false, true}) {
    SCOPED_TRACE(randomValues ? "random" : "exact");
    TrapPush& push = Pusher(randomValues);
    EXPECT_FALSE(push.col->enabled());
    // 25 frames are about 0.42 s, just short of the 0.5 s start delay, and the 0.2 s allowed next
    // reaches past it.
    Run(25);
    EXPECT_FALSE(push.isActive) << "waits its start delay";
    ASSERT_TRUE(RunUntil([&] { return push.isActive; }, 0.2f));
    const double grown = world.time.time;
    ASSERT_TRUE(RunUntil([&] { return push.goPush; }, 1.f));
    EXPECT_NEAR(world.time.time - grown, 1.0 / 3.0, 0.05);
    EXPECT_TRUE(push.col->enabled());
    EXPECT_FALSE(push.rb->isKinematic);
    // The random range is a fifth either way for the force, 50 giving 40 to 60, and a tenth for
    // the reload, 1.5 giving 1.35 to 1.65.
    if (randomValues) {
      EXPECT_GE(push.push, 40.f);
      EXPECT_LE(push.push, 60.f);
      EXPECT_GE(push.reload, 1.35f);
      EXPECT_LE(push.reload, 1.65f);
    } else {
      EXPECT_EQ(push.push, 50.f);
      EXPECT_EQ(push.reload, 1.5f);
    }
    Run(2);
    EXPECT_NEAR(push.rb->velocity().x, push.push, 3.f) << "flung along its forward (+x)";
    // The clock is read two frames into the flight, so about 0.033 s of the 0.05 s tolerance below
    // may already be used up.
    const double pushed = world.time.time;
    ASSERT_TRUE(RunUntil([&] { return push.goScale; }, 2.f));
    EXPECT_NEAR(world.time.time - pushed, push.reload, 0.05);
    // Even the weakest draw, 40 x 1.35 = 54 units if nothing slows it, carries the launcher from
    // -24 to 30.
    EXPECT_GT(push.transform().position().x, 20.f) << "it crossed the lane";
    ASSERT_TRUE(RunUntil([&] { return !push.goPush; }, 1.f));
    EXPECT_TRUE(push.rb->isKinematic);
    EXPECT_FALSE(push.col->enabled());
    EXPECT_EQ(push.transform().position(), Vec3(-24.f, 2.f, 300.f)) << "back at its launch place";
    ASSERT_TRUE(RunUntil([&] { return push.goPush; }, 1.f)) << "and again";
  }
}

TEST_F(TrapsTest, AShuttlingObstacleEasesOutAndBackWaitingByDifficultyAndResetsItsLeg) {
  struct Case {
    int difficulty;
    // This is the time to cover a distance of 1 from rest at constant acceleration. A product of
    // 0.25 gives sqrt(8) = 2.83 s, and a product of 2 gives 1 s.
    float leg;   // seconds: sqrt(2 / (obstacle speed x speed))
    float wait;  // the difficulty's factor on the waits after the first
  };
  for (const Case c : {Case{0, 2.83f, 1.5f}, Case{3, 1.f, 0.75f}}) {
    SCOPED_TRACE(c.difficulty);
    data->difficulty = c.difficulty;
    ObjectMoving& m = Mover({{"isMove", true}, {"time_delay", 0.5}, {"timer_delay", 0.3}, {"timeChanging", true},
                             {"time_change_to", 0.6}, {"time_change_back", 1}});
    const double built = world.time.time;
    ASSERT_TRUE(RunUntil([&] { return m.enabled(); }, 1.f));
    EXPECT_NEAR(world.time.time - built, 0.5, 0.03) << "still until its delay";
    EXPECT_EQ(m.transform().position().x, -15.f);
    // One leg: out to the far pose, a wait, and the leg's end swaps its ends.
    const auto leg = [&](float x, double wait) {
      const double began = world.time.time;
      ASSERT_TRUE(RunUntil([&] { return m.speed_cur >= 1.f; }, 4.f));
      EXPECT_NEAR(world.time.time - began, c.leg, 0.05);
      Run(2);
      EXPECT_NEAR(m.transform().position().x, x, 0.01f);
      // This is read two frames after the arrival, which is why the expected waits passed in are
      // shorter by 2 * Frame60.
      const double arrived = world.time.time;
      const Vec3 from = m.move_start;
      ASSERT_TRUE(RunUntil([&] { return m.move_start != from; }, 2.f));
      EXPECT_NEAR(world.time.time - arrived, wait, 0.05);
    };
    leg(15.f, 0.3 - 2 * Frame60);  // the first wait is the level's timer_delay
    // The 0.6 s wait becomes 0.9 s at difficulty 0 and 0.45 s at difficulty 3. The next one, 1 s,
    // becomes 1.5 s and 0.75 s.
    leg(-15.f, 0.6 * c.wait - 2 * Frame60);  // time_change_to, scaled
    leg(15.f, 1.0 * c.wait - 2 * Frame60);   // time_change_back, scaled
    Run(60);
    // The obstacle must have left the far end first, otherwise the position check after the reset
    // would pass without the reset doing anything.
    ASSERT_LT(m.transform().position().x, 14.f) << "half way back";
    ASSERT_TRUE(m.CallOp("ResetTiming"));
    Run(2);
    EXPECT_NEAR(m.transform().position().x, 15.f, 0.1f) << "the return leg starts over from the far end";
    // The next case builds its obstacle at the same pose, so this one is switched off first.
    m.gameObject().SetActive(false);
  }
}

TEST_F(TrapsTest, ASpinningBarTurnsAtTheDifficultysRate) {
  for (const int difficulty : {0, 2, 3}) {
    data->difficulty = difficulty;
    ObjectMoving& m = Mover({{"isRotY", true}, {"speed", 80}});
    Run(2);
    const Quat before = m.transform().rotation();
    // 60 frames are one second, so the angle turned can be compared directly with the rate per
    // second.
    Run(60);
    const float turned = math::Angle(before, m.transform().rotation());
    EXPECT_NEAR(turned, StaticValues::DiffObstacleSpeed[size_t(difficulty)] * 80.f, 3.f) << difficulty;
    m.gameObject().SetActive(false);
  }
}

// The level's start at its menu restarts them: from there each plays its cycle as it did from the
// build, however far into it the frames since the build had taken it.
TEST_F(TrapsTest, ARestartedLauncherOrShuttlePlaysItsCycleAgainAsFromItsBuild) {
  const auto path = [&](const Transform& t) {
    std::vector<Vec3> at;
    for (int i = 0; i < 150; ++i) {
      Run(1);
      at.push_back(t.position());
    }
    return at;
  };
  // Within a frame (a delay counted from another time of the clock may end a frame apart) and a
  // little (the launch spin is drawn anew).
  const auto same = [](const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    for (size_t i = 1; i + 1 < a.size(); ++i) {
      const float d = std::min({glm::distance(a[i - 1], b[i]), glm::distance(a[i], b[i]), glm::distance(a[i + 1], b[i])});
      ASSERT_LT(d, 0.25f) << "frame " << i;
    }
  };
  TrapPush& push = Pusher(false);
  const std::vector<Vec3> built = path(push.transform());
  Run(37);
  ASSERT_TRUE(push.goPush) << "mid-flight";
  push.RestartCycle();
  EXPECT_TRUE(push.rb->isKinematic);
  EXPECT_FALSE(push.col->enabled());
  same(built, path(push.transform()));
  push.gameObject().SetActive(false);

  ObjectMoving& m = Mover({{"isMove", true}, {"time_delay", 0.5}, {"timer_delay", 0.3}, {"timeChanging", true},
                           {"time_change_to", 0.6}, {"time_change_back", 1}});
  const std::vector<Vec3> shuttled = path(m.transform());
  Run(100);
  m.RestartCycle();
  EXPECT_EQ(m.transform().position(), Vec3(-15.f, 1.5f, 300.f));
  same(shuttled, path(m.transform()));
}

}  // namespace
