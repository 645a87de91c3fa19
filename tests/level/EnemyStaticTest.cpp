/*
 * Tips a standing dummy over and resets it, checking that a fall runs once, ends by itself and is
 * undone only when the kick did not come from the runner. Every test builds its own small world,
 * kicks the dummy, and lets world time pass before reading the collider and the body's rotation.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "level/EnemyStatic.h"

namespace {

struct Dummy {
  World world;
  EnemyStatic* blocker = nullptr;
  Transform* body = nullptr;
  Dummy() {
    world.BeginBuild();
    GameObject& o = world.CreateObject("Dummy");
    o.AddComponent<CapsuleCollider>().SetTrigger(true);
    body = &world.CreateObject("Body", &o.transform).transform;
    blocker = &o.AddComponent<EnemyStatic>();
    blocker->bodyTransform = body;
    world.EndBuild();
  }
  void Run(float seconds) { world.RunFor(seconds); }
};

TEST(EnemyStatic, TipsOverOnceAndStopsAfterItsTimeWithTheColliderOff) {
  Dummy d;
  d.blocker->KickEnemy(false);
  d.Run(0.2f);
  const Quat afterFirst = d.body->localRotation();
  d.blocker->KickEnemy(true);  // a second hit within the fall
  EXPECT_FALSE(d.blocker->doNotRestore);
  d.Run(2.f);
  EXPECT_FALSE(d.blocker->fallDown);
  EXPECT_FALSE(d.blocker->col->enabled());
  EXPECT_NE(d.body->localRotation(), afterFirst);
  const Vec3 euler = math::EulerAngles(d.body->localRotation());
  EXPECT_NEAR(euler.x, 90.f, 0.5f);
  const Quat settled = d.body->localRotation();
  d.Run(0.5f);
  EXPECT_EQ(d.body->localRotation(), settled) << "it stays where it got to";
}

TEST(EnemyStatic, StandsUpOnResetUnlessTheRunnerTippedIt) {
  for (bool byRunner : {true, false}) {
    Dummy d;
    d.blocker->KickEnemy(byRunner);
    d.Run(2.5f);
    d.blocker->ResetEnemyStatic();
    // A kick passed true keeps the collider off, the body tilted and the timer non-zero through
    // the reset; a kick passed false gets all three back.
    EXPECT_EQ(d.blocker->col->enabled(), !byRunner);
    EXPECT_EQ(d.body->localRotation() == Quat(1.f, 0.f, 0.f, 0.f), !byRunner);
    EXPECT_EQ(d.blocker->timer == 0.f, !byRunner);
  }
}

}  // namespace
