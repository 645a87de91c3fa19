// The finish with the real physics: the slow-down to a stop and the throw after a touchdown,
// the ball's flight (launch, collider, steering, landing, the 10 s cap) and the ball knocked
// loose by a tackle.
#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "level/FinishCircle.h"
#include "run/IngameLogic.h"
#include "runner/BallRagdoll.h"
#include "runner/PlayerHandRight.h"
#include "runner/PowerLine.h"
#include "tests/runner/RunnerFixture.h"

namespace {

class BallThrowTest : public RunnerFixture {
 protected:
  BallThrowTest() {
    data->RewardMultiply = 1.f;  // as the timing bar leaves it
  }
  BallRagdoll& ball = *BallRagdoll::Instance;

  // A "block" trigger box; a landing circle with `multiply` when it is given.
  GameObject& BlockTrigger(const Vec3& at, const Vec3& size, std::optional<float> multiply) {
    world.BeginBuild();
    GameObject& o = world.CreateObject("block");
    o.tag = "block";
    o.transform.SetPosition(at);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    if (multiply) {
      auto& prt = world.CreateObject("Hit", &o.transform).AddComponent<ParticleEffect>();
      prt.loop = false;
      auto& circle = o.AddComponent<FinishCircle>();
      circle.multiply = *multiply;
      circle.prt = &prt;
    }
    world.EndBuild();
    return o;
  }
  // The runner's own throw from where it stands, at the given power and throw upgrade.
  void Throw(float power, int upgrade) {
    PowerLine::Instance->powerFloat = power;
    data->lvls[0] = upgrade;
    player->ThrowBall();
  }
  Vec3 Hand() const { return player->player_hand_right->thisTransform->position(); }
};

// The upgrade strengthens every stop short of full power, up to a fresh arm's full throw,
// which no arm passes.
TEST_F(BallThrowTest, LaunchVelocityGrowsWithPowerAndTheThrowUpgradeUpToAFreshArmsFullThrow) {
  struct Case {
    float power;
    int upgrade;
    Vec3 velocity;
  };
  const Vec3 full{0.f, 74.26f, 106.51f};
  const Case cases[] = {
      {1.f, 0, full},  {1.f, 10, full}, {1.f, 99, full}, {0.5f, 99, full},
      {0.f, 0, {0.f, 60.f, 52.5f}},     {0.f, 99, {0.f, 60.f, 52.5f}},
      {0.5f, 0, {0.f, 67.13f, 79.50f}}, {0.5f, 10, {0.f, 68.43f, 84.43f}}, {0.3f, 99, {0.f, 72.f, 97.95f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "power " << c.power << " upgrade " << c.upgrade);
    player->PreparePlayer();
    Throw(c.power, c.upgrade);
    // From the right hand of the frozen throwing pose.
    const Vec3 hand = Hand();
    EXPECT_NEAR(glm::distance(ball.Position(), hand), 0.f, 1e-4f);
    const Vec3 v = ball.rb->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 0.01f);
    EXPECT_NEAR(v.y, c.velocity.y, 0.01f);
    EXPECT_NEAR(v.z, c.velocity.z, 0.01f);
    EXPECT_TRUE(ball.isThrow);
    EXPECT_FALSE(ball.rb->isKinematic);
    EXPECT_FLOAT_EQ(ball.rb->drag, 0.35f);
    // The launch survives the switch from parked to dynamic: a step later the ball flies on.
    do Run(1);
    while (world.time.stepsThisFrame == 0);
    EXPECT_NEAR(ball.rb->velocity().z, c.velocity.z, 0.02f * c.velocity.z);
    EXPECT_GT(ball.Position().z, hand.z + 0.5f);
  }
}

TEST_F(BallThrowTest, TheColliderStaysOffForTheFirstMomentSoATriggerAtTheHandDoesNotEndTheFlight) {
  // Power 0, upgrade 0 throws the ball on (0, 60, 52.5) from the hand out of this box in about
  // 0.04 s, long before its collider comes on.
  const Vec3 hand = Hand();
  BlockTrigger(hand, Vec3(6.f, 6.f, 6.f), 1.7f);
  Throw(0.f, 0);
  EXPECT_FALSE(ball.col->enabled());
  while (ball.timer < 0.3f) {
    Run(1);
    EXPECT_EQ(ball.col->enabled(), ball.timer > BallRagdoll::activateCol) << ball.timer;
  }
  Run(30);
  EXPECT_FALSE(ball.isDown);
  EXPECT_FLOAT_EQ(data->RewardMultiply, 1.f);
}

TEST_F(BallThrowTest, TheFirstBlockTriggerEndsTheFlightAndOnlyALandingCircleSetsTheMultiplier) {
  struct Case {
    const char* name;
    std::optional<std::optional<float>> wall;  // a block across the flight first, circle or not
    std::optional<float> ground;               // the block the ball comes down on
    float multiply;
  };
  const Case cases[] = {
      {"circle across the flight, then a circle below", std::optional<float>(1.3f), 1.5f, 1.3f},
      {"plain block across the flight, then a circle below", std::optional<float>(), 1.5f, 1.f},
      {"lands in a circle", std::nullopt, 1.5f, 1.5f},
      {"lands on a plain block", std::nullopt, std::nullopt, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->PreparePlayer();
    data->RewardMultiply = 1.f;
    const float wallZ = Hand().z + 25.f;
    GameObject* wall =
        c.wall ? &BlockTrigger(Vec3(0.f, 0.f, wallZ), Vec3(44.f, 400.f, 2.f), *c.wall) : nullptr;
    GameObject& ground = BlockTrigger(Vec3(0.f, 0.2f, 300.f), Vec3(44.f, 0.4f, 800.f), c.ground);
    Throw(0.f, 0);
    const double thrown = world.time.time;
    ASSERT_TRUE(RunUntil([&] { return ball.isDown; }, 12.f));
    EXPECT_LT(world.time.time - thrown, 9.0) << "the flight ended on a trigger, not on the cap";
    EXPECT_TRUE(ball.rb->isKinematic);
    EXPECT_TRUE(ball.IsInvoking("GoFinish"));
    if (wall) {
      EXPECT_NEAR(ball.Position().z, wallZ, 4.f) << "stopped where it met the first block";
    }
    EXPECT_FLOAT_EQ(data->RewardMultiply, c.multiply);
    // Down: it stays where it is and nothing it touches counts any more.
    const Vec3 at = ball.Position();
    GameObject& late = BlockTrigger(at, Vec3(10.f), 2.f);
    Run(60);
    EXPECT_FLOAT_EQ(data->RewardMultiply, c.multiply);
    EXPECT_NEAR(glm::distance(ball.Position(), at), 0.f, 1e-4f);
    world.Destroy(late);
    world.Destroy(ground);
    if (wall) world.Destroy(*wall);
    Run(1);
  }
}

TEST_F(BallThrowTest, AFlightThatMeetsNoBlockEndsAfterTenSecondsOfScaledTime) {
  world.time.timeScale = 0.5f;
  Throw(1.f, 0);
  const double start = world.time.time;
  ASSERT_TRUE(RunUntil([&] { return ball.isDown; }, 25.f));
  EXPECT_NEAR(world.time.time - start, 10.0, 0.05);
  EXPECT_FLOAT_EQ(data->RewardMultiply, 1.f);
}

TEST_F(BallThrowTest, TheFingerSteersTheFlyingBallAndReleasingHalvesItsSidewaysSpeedEveryStep) {
  control->PrepareSensetive();
  control->PauseInput(0.f);
  Run(1);
  // The state after the slow-down: the runner stopped, steering going to the ball.
  player->SetEnabled(false);
  player->isFinished = true;
  Throw(1.f, 0);
  float x = 500.f;
  Finger(true, x);
  Run(1);
  for (int i = 0; i < 20; ++i) {
    x += 10.f;
    Finger(true, x);
    Run(1);
  }
  EXPECT_TRUE(ball.move);
  EXPECT_GT(ball.move_offset, 0.f);
  EXPECT_GT(ball.Position().x, 5.f) << "dragged right, the ball goes right";
  Finger(false, x);
  Run(1);
  EXPECT_FALSE(ball.move);
  EXPECT_EQ(ball.move_offset, 0.f);
  for (int i = 0; i < 5; ++i) {
    const float before = ball.rb->velocity().x;
    Run(1, 0.02f);
    ASSERT_EQ(world.time.stepsThisFrame, 1);
    // Half the sideways speed goes every step; drag takes 0.7 % more.
    EXPECT_NEAR(ball.rb->velocity().x / before, 0.5f * (1.f - 0.35f * 0.02f), 1e-3f) << i;
  }
}

TEST_F(BallThrowTest, ATouchdownSlowsTheRunnerToAStopInTheLaneMiddleThenItThrows) {
  player->SetRestorePosition(Vec3(6.f, 0.f, StaticValues::RestoreBackDistance));
  player->PreparePlayer();
  Go();
  Run(30);
  Transform& shield = world.CreateObject("Shield").transform;
  player->PickShield(&shield);
  IngameLogic::Instance->GameFinish(true);
  EXPECT_TRUE(player->isFinished);
  EXPECT_FALSE(player->isRun);
  EXPECT_FALSE(player->hasShield) << "dropped on aligning";
  EXPECT_TRUE(player->goAlign);
  EXPECT_TRUE(player->anim->applyRootMotion);
  EXPECT_TRUE(PowerLine::Instance->isActive);
  EXPECT_EQ(player->currentSpeed, 50.f);
  double scaled = 0.0;
  while (player->enabled() && scaled < 3.0) {
    const float speed = player->currentSpeed;
    Run(1);
    scaled += world.time.deltaTime;
    if (player->enabled()) {
      EXPECT_NEAR(speed - player->currentSpeed, 35.f * world.time.deltaTime, 1e-4f);
    }
  }
  ASSERT_FALSE(player->enabled());
  EXPECT_EQ(player->currentSpeed, 0.f);
  EXPECT_NEAR(scaled, 50.0 / 35.0, 0.05);
  EXPECT_NEAR(player->currentPosition.x, 0.f, 1.f) << "centred on the lane";
  EXPECT_TRUE(player->rb->isKinematic);
  EXPECT_EQ(player->anim->speed, 0.f);
  EXPECT_FALSE(player->anim->enabled());
  EXPECT_TRUE(player->throwBall);
  EXPECT_FALSE(player->rend_ball->enabled());
  EXPECT_TRUE(ball.isThrow);
  EXPECT_TRUE(ball.rend->enabled());
  EXPECT_EQ(ball.rend->mesh, player->mesh_ball);
  EXPECT_NEAR(player->trn_pl[0]->localPosition().z, 6.4f, 1e-5f);
  Run(10);
  EXPECT_NEAR(glm::distance(player->FollowPosition(), ball.Position()), 0.f, 1e-4f)
      << "the camera follows the ball";

  // Loading the models again parks the ball.
  player->PreparePlayer();
  EXPECT_FALSE(ball.isThrow);
  EXPECT_TRUE(ball.rb->isKinematic);
  EXPECT_FALSE(ball.rend->enabled());
  EXPECT_FALSE(ball.col->enabled());
  EXPECT_NEAR(glm::length(ball.Position()), 0.f, 1e-5f);
}

TEST_F(BallThrowTest, ATackleKnocksTheBallLooseAndItTumblesOnTheGroundWithoutResults) {
  Go();
  Finger(true, 500.f);
  Run(1);
  for (int i = 1; i <= 15; ++i) {
    Finger(true, 500.f + 2.f * float(i));
    Run(1);
  }
  const float k = 0.25f * player->currentVelocity.x;
  ASSERT_GT(k, 0.5f);
  const Vec3 hand = Hand();
  player->PlayerKick();
  EXPECT_FALSE(player->rend_ball->enabled());
  EXPECT_FALSE(ball.isThrow);
  EXPECT_TRUE(ball.col->enabled());
  EXPECT_TRUE(ball.rend->enabled());
  const Vec3 v = ball.rb->velocity();
  EXPECT_NEAR(v.x, k, 1e-4f);
  EXPECT_NEAR(v.y, 20.f, 1e-4f);
  EXPECT_NEAR(v.z, 30.f, 1e-4f);
  EXPECT_NEAR(glm::distance(ball.Position(), hand), 0.f, 1e-3f);
  Run(240);
  EXPECT_GT(ball.Position().y, -0.5f) << "the ball lands on the ground";
  EXPECT_FALSE(ball.isDown);
  EXPECT_FALSE(ball.IsInvoking("GoFinish"));
}

}  // namespace
