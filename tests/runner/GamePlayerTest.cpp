/*
 * Steps the runner through scripted frames with real physics and checks its speed, timers, jumps,
 * skins, restart points and ragdoll against worked numbers. A typical case changes fields on
 * player, data or control, calls Go to start the run, advances it with Run(n), then reads the
 * runner's fields directly. Run counts frames of 1/60 s unless a frame length is passed, so
 * expected times are frame counts divided by 60. PreparePlayer puts the runner back at its restore
 * point and works out values such as the target point, so settings it reads have to be in place
 * before it is called. The ragdoll cases add a tackle helper and measure how far the joints come
 * apart.
 */
#include "tests/runner/RunnerFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "presentation/ShadowCaster.h"
#include "runner/PlayerHandRight.h"
#include "runner/SkinModels.h"
#include "state/StaticValues.h"

// Adds nothing to the fixture; it gives the cases their own suite name and RagdollTest a base to
// derive from.
class GamePlayerTest : public RunnerFixture {};

// The state is checked on both sides of Go: kinematic, with collider and script off before it,
// then at full speed with no run-up. Starting at z -60, 60 frames at 50 a second end near -60 + 50
// = -10.
TEST_F(GamePlayerTest, PreparedAtTheRestorePointThenAtSpeedAtOnce) {
  EXPECT_EQ(player->currentPosition, Vec3(0.f, 0.f, -60.f));
  EXPECT_TRUE(player->rb->isKinematic);
  EXPECT_FALSE(player->col->enabled());
  EXPECT_FALSE(player->enabled());
  EXPECT_EQ(player->transform().localScale(), Vec3(1.5f));
  Go();
  EXPECT_TRUE(player->isRun);
  EXPECT_EQ(player->currentSpeed, StaticValues::PlayerSpeed);
  EXPECT_EQ(player->rb->velocity().z, 50.f);
  Run(60);
  EXPECT_NEAR(player->currentVelocity.z, 50.f, 0.5f);
  EXPECT_NEAR(player->currentPosition.z, -10.f, 1.5f);  // one second at 50
  EXPECT_NEAR(player->currentPosition.y, 0.f, 0.05f);
  EXPECT_FALSE(player->isJump);
  EXPECT_FLOAT_EQ(player->backPosition, player->currentPosition.z - 24.f);
  EXPECT_FLOAT_EQ(player->enemyFollowPosition, player->currentPosition.z - 2.f);
}

TEST_F(GamePlayerTest, EasedPushCovers15PercentOfTheGapPerFrameAt60Fps) {
  // From the field's left side, so that the push never reaches its right edge.
  player->restorePosition = Vec3(-20.f, 0.f, -60.f);
  // The new restore position has to be set before this call, which places the runner there for the
  // run.
  player->PreparePlayer();
  Go();
  control->StopInput();  // scripted input instead of a finger
  player->SetInput(20.f);
  float expected = 0.f;
  // The first five values are 3, 5.55, 7.7175, 9.56 and 11.13: each frame closes 15 percent of
  // what is left of 20, not 15 percent of 20.
  for (int i = 0; i < 5; ++i) {
    Run(1);
    expected += (20.f - expected) * 0.15f;
    EXPECT_NEAR(player->lerp_offset, expected, 1e-4f);
  }
  // After 45 frames in all, 0.85 to the power 45 leaves a gap of about 0.013, so the push has
  // settled at 20.
  Run(40);
  // A steady push p settles at a sideways speed of about 2p.
  EXPECT_NEAR(player->currentVelocity.x, 40.f, 1.f);
  // Even at the full 40 a second, 45 frames cover 30 units, from x -20 to 10 at most.
  EXPECT_LT(player->currentPosition.x, 15.f);
}

// The wall stands 15 ahead of the start, so the runner is against it in under 0.3 s.
TEST_F(GamePlayerTest, PressedAgainstAWallBouncesBackForALittleOver02Seconds) {
  Block("Wall", Vec3(0.f, 2.f, -45.f), Vec3(44.f, 4.f, 1.f));
  Go();
  int frame = 0, pushStart = -1, pushEnd = -1;
  // The cap of 240 frames ends the loop when no bounce comes; the assertions after it then fail
  // instead of the test hanging.
  while (frame < 240 && pushEnd < 0) {
    Run(1);
    ++frame;
    if (pushStart < 0 && player->isPushed) pushStart = frame;
    // pushEnd is the first frame without the push, so pushEnd - pushStart is the number of frames
    // spent bouncing. Start 20 and end 33 would give 13 frames, or 0.217 s.
    if (pushStart >= 0 && !player->isPushed) pushEnd = frame;
    if (player->isPushed) {
      EXPECT_EQ(player->currentSpeed, GamePlayer::PushSpeed);
    }
  }
  ASSERT_GE(pushStart, 0) << "never bounced back";
  ASSERT_GE(pushEnd, 0);
  // Backwards for the frames of the bounce-back; its timer ends a little over 0.2 s.
  EXPECT_NEAR(float(pushEnd - pushStart) / 60.f, 0.2f, 0.02f);
  EXPECT_GT(player->timer_pushRevert, 0.2f);
  EXPECT_LT(player->timer_pushRevert, 0.22f);
  EXPECT_EQ(player->currentSpeed, 50.f);
  // The timer is left a little above 0.2 and counts down first: no new bounce for about 0.2 s.
  int quiet = 0;
  // The runner still has the wall ahead, so only the timer holds off the next bounce. Twelve
  // frames are the 0.2 s it has to count down.
  while (!player->isPushed && quiet < 60) {
    Run(1);
    ++quiet;
  }
  EXPECT_GE(quiet, 12);
}

TEST_F(GamePlayerTest, LaunchedJumpRisesForHalfASecondAndFirstTestsTheGroundAt052) {
  Go();
  Run(2);
  player->PlayerJump(2.f);
  EXPECT_EQ(player->jump, 2.f);
  Run(29);  // 0.48 s
  EXPECT_EQ(player->jump, 2.f);
  EXPECT_GT(player->currentPosition.y, 1.f);
  Run(2);  // 0.52 s
  // The launch value is held unchanged until the first ground test, here between frames 29 and 31,
  // and only then gives way to gravity. isJump stays set because the runner is still in the air.
  EXPECT_EQ(player->jump, GamePlayer::Gravity);
  EXPECT_TRUE(player->isJump);
}

// With zero lift the ground is underfoot all along, so isJump can only stay set because the test
// has not run yet. 31 frames are 0.517 s and 32 are 0.533 s, which puts 0.52 s between them.
TEST_F(GamePlayerTest, LandingTestComesOnlyAfter052Seconds) {
  Go();
  Run(2);
  player->PlayerJump(0.f);  // no lift: the runner never leaves the ground
  Run(31);                  // 0.517 s
  EXPECT_TRUE(player->isJump);
  Run(1);  // 0.533 s: the first test finds the ground
  EXPECT_FALSE(player->isJump);
  EXPECT_EQ(player->currentSpeed, 50.f);
}

TEST_F(GamePlayerTest, RunningOffAnEdgeStartsAFallWithinTwoFrames) {
  // A depth of 80 centred on z -60 reaches from -100 to -20, and the height of 1 centred on -0.5
  // keeps the top at y 0. The runner needs about 48 frames to the edge.
  ground->GetComponent<BoxCollider>()->SetSize(Vec3(44.f, 1.f, 80.f));
  ground->transform.SetPosition(Vec3(0.f, -0.5f, -60.f));  // ends at z = -20
  Go();
  int pastEdge = -1;
  for (int frame = 1; frame < 120 && !player->isJump; ++frame) {
    Run(1);
    // Noted before isJump is looked at, so a fall that starts in the very frame of the crossing
    // counts as 0 frames late. A fall that starts before the edge leaves pastEdge at -1 and fails
    // the assertion.
    if (pastEdge < 0 && player->currentJumpPosition.z > -20.f) pastEdge = frame;
    if (player->isJump) {
      ASSERT_GE(pastEdge, 0);
      EXPECT_LE(frame - pastEdge, 2);
    }
  }
  EXPECT_TRUE(player->isJump);
  EXPECT_EQ(player->currentSpeed, 50.f);
}

TEST_F(GamePlayerTest, NeverFacesBackwardsEvenWhileBouncingBack) {
  Go();
  control->StopInput();
  Run(10);
  player->PlayerPush();
  player->SetInput(90.f);
  // Twelve frames are 0.2 s, which keeps the whole loop inside the bounce-back; the first
  // assertion checks this on every pass.
  for (int i = 0; i < 12; ++i) {
    Run(1);
    ASSERT_TRUE(player->isPushed);
    EXPECT_LT(player->currentVelocity.z, 0.f);
    EXPECT_GE(player->transform().forward().z, 0.f);
  }
  EXPECT_GT(player->transform().forward().x, 0.3f);  // it does turn towards the push
}

TEST_F(GamePlayerTest, SpeedComesBackAfterAHitByDifficulty) {
  for (int difficulty = 0; difficulty < 4; ++difficulty) {
    player->PreparePlayer();
    data->difficulty = difficulty;
    Go();
    // The state after a hit is set by hand, so the case depends on the revert timer alone and not
    // on a contact.
    player->isDamaged = true;
    player->timer_speedRevert = 0.f;
    player->currentSpeed = StaticValues::PlayerSpeedDamage;
    const float limit = StaticValues::DiffSpeedRevertTime[size_t(difficulty)];
    // Stops one frame short of the limit, and three more frames then pass it. A limit of 1 s would
    // be checked at 59 frames, still slowed, and at 62, back at 50.
    Run(int(limit * 60.f) - 1);
    EXPECT_TRUE(player->isDamaged) << difficulty;
    Run(3);
    EXPECT_FALSE(player->isDamaged) << difficulty;
    EXPECT_EQ(player->currentSpeed, 50.f);
  }
}

TEST_F(GamePlayerTest, TargetPointIsFiveAheadOnChaseLevelsElseByDifficulty) {
  for (int difficulty = 0; difficulty < 4; ++difficulty) {
    data->difficulty = difficulty;
    for (bool chase : {true, false}) {
      data->ChaseMode = chase;
      // Called after difficulty and ChaseMode are set, since the target is read straight
      // afterwards without running a frame.
      player->PreparePlayer();
      const float ahead = player->currentTarget.z - player->currentPosition.z;
      EXPECT_EQ(ahead, chase ? 5.f : StaticValues::DiffEnemyTargetAB[size_t(difficulty)]);
    }
  }
}

TEST_F(GamePlayerTest, CameraTargetFollowsTwoThirdsSidewaysOutsideChase) {
  player->transform().SetPosition(Vec3(3.f, 0.f, 10.f));
  player->PreparePlayer();
  // Set a second time because PreparePlayer has moved the runner back to its restore point.
  player->transform().SetPosition(Vec3(3.f, 0.f, 10.f));
  Go();
  // The flag is changed between two calls with no frame run, so FollowPosition has to read it on
  // each call. At x 3 it gives 2 outside chase and 3 in it.
  data->ChaseMode = false;
  EXPECT_FLOAT_EQ(player->FollowPosition().x, player->currentPosition.x / 1.5f);
  data->ChaseMode = true;
  EXPECT_FLOAT_EQ(player->FollowPosition().x, player->currentPosition.x);
  EXPECT_EQ(player->camFollowPosition, player->currentPosition);
}

TEST_F(GamePlayerTest, RestartsAtMinus60FreshAndAt340AfterTheCheckpointAt400) {
  EXPECT_EQ(MainPlayer::RestorePosition, Vec3(0.f));
  EXPECT_EQ(player->transform().position(), Vec3(0.f, 0.f, -60.f));
  // The stored point is the line itself, and the start lies 60 before it: 400 gives 340, and 0
  // gives -60. The point is static on MainPlayer, so it outlasts the reset below.
  player->SetRestorePosition(Vec3(2.f, 0.f, 400.f));  // the checkpoint line
  EXPECT_EQ(MainPlayer::RestorePosition, Vec3(2.f, 0.f, 400.f));
  MainPlayer::ResetMainPlayers();
  player->PreparePlayer();
  EXPECT_EQ(player->transform().position(), Vec3(2.f, 0.f, 340.f));
  player->SetRestorePosition(Vec3(0.f));  // the results screen: the next level from its start
  MainPlayer::ResetMainPlayers();
  player->PreparePlayer();
  EXPECT_EQ(player->transform().position(), Vec3(0.f, 0.f, -60.f));
}

TEST_F(GamePlayerTest, InsertPlayerBuildsOnlyWhatChangedAndGreysLockedPreviews) {
  // Each step marks the models it starts with; a model still marked was kept, not made again.
  const struct {
    // An id of -1 stands for the player's saved skin in data->cur_skin. The steps build on each
    // other: each one's expectations depend on the skins and grey materials the step before left,
    // so their order matters. A new body always comes with a new ball here, even when the ball id
    // is the same.
    const char* what;
    int body, ball;
    bool bodyLocked, ballLocked;
    bool newBody, newBall;  // the ragdoll goes with the body
    bool greyBody, greyBall;
  } steps[] = {
      {"a repeat of the current skins", -1, -1, false, false, false, false, false, false},
      {"only the ball changed", -1, 3, false, false, false, true, false, false},
      {"the body changed, the ball id not", 5, 3, false, false, true, true, false, false},
      {"a locked body previewed", 7, 3, true, false, true, true, true, false},
      {"a locked ball previewed on it", 7, 4, false, true, false, true, false, true},
      {"back to the player's own skins", -1, -1, false, false, true, true, false, false},
      {"the own skins previewed as locked", -1, -1, true, true, false, false, true, true},
      {"and closed again", -1, -1, false, false, false, false, false, false},
  };
  const Material* grey = SkinModels::InactiveMaterial().get();
  for (const auto& c : steps) {
    ASSERT_TRUE(player->obj_player && player->obj_ragdoll && player->obj_ball) << c.what;
    // A replaced model is a different object without this name, so finding "before" afterwards
    // proves the old one was kept.
    player->obj_player->name = player->obj_ragdoll->name = player->obj_ball->name = "before";
    // Switched on first so that the check at the end of the step shows InsertPlayer turning it
    // off, rather than finding it off already.
    player->ActiveRagdoll(true);
    player->InsertPlayer(c.body, c.ball, c.bodyLocked, c.ballLocked);
    EXPECT_EQ(player->cur_bodyID, c.body < 0 ? data->cur_skin[0] : c.body) << c.what;
    EXPECT_EQ(player->cur_ballID, c.ball < 0 ? data->cur_skin[1] : c.ball) << c.what;
    EXPECT_EQ(player->obj_player->name != "before", c.newBody) << c.what;
    EXPECT_EQ(player->obj_ragdoll->name != "before", c.newBody) << c.what;
    EXPECT_EQ(player->obj_ball->name != "before", c.newBall) << c.what;
    EXPECT_TRUE(player->obj_ball->transform.IsChildOf(*player->player_hand_right->thisTransform)) << c.what;
    const Material* body = player->rend_body->sharedMaterial();
    const Material* ball = player->rend_ball->sharedMaterial();
    EXPECT_EQ(body, c.greyBody ? grey : player->mat_body_init.get()) << c.what;
    EXPECT_EQ(ball, c.greyBall ? grey : player->mat_ball_init.get()) << c.what;
    // The remembered own materials must never become the grey one. After the own skins are
    // previewed as locked, closing the preview builds no new models, so these are all there is to
    // restore the colours from.
    EXPECT_NE(player->mat_body_init.get(), grey) << c.what;
    EXPECT_NE(player->mat_ball_init.get(), grey) << c.what;
    // Every call leaves the runner shown with its ragdoll off.
    EXPECT_TRUE(player->rend_body->enabled()) << c.what;
    EXPECT_FALSE(player->rend_rag->enabled()) << c.what;
  }
}

TEST_F(GamePlayerTest, RestoreFlickersTenStepsAndEndsInTheOwnMaterials) {
  Go();
  player->ActivateRestore();
  const Material* own = player->mat_body_init.get();
  const Material* flash = SkinModels::AdditiveMaterial().get();
  // Read after ActivateRestore, so a material change made inside that call is not counted as a
  // switch.
  const Material* shown = player->rend_body->sharedMaterial();
  int switches = 0, frames = 0;
  while (player->isRestored && frames < 300) {
    Run(1);
    ++frames;
    const Material* now = player->rend_body->sharedMaterial();
    if (now != shown) {
      ++switches;
      EXPECT_TRUE(now == own || now == flash);
      EXPECT_EQ(player->rend_ball->sharedMaterial(), now == own ? player->mat_ball_init.get() : flash);
    }
    shown = now;
  }
  EXPECT_FALSE(player->isRestored);
  EXPECT_EQ(player->restoreSkinChangeCount, 10);
  // Comes to about 2.17 s or 130 frames. The 10/60 allows each step one extra frame, as a step
  // ends on the first frame past 0.2 s.
  EXPECT_NEAR(float(frames) / 60.f, 10 * 0.2f + 10.f / 60.f, 0.2f);  // 10 steps just over 0.2 s
  EXPECT_GE(switches, 9);  // nine flips, the tenth step lands on the own materials
  EXPECT_EQ(player->rend_body->sharedMaterial(), own);
  EXPECT_EQ(player->rend_ball->sharedMaterial(), player->mat_ball_init.get());
}

TEST_F(GamePlayerTest, HitProtectionRunsWithoutFlashing) {
  Go();
  // Starts partway through the ten steps: 0.1 s for the step in progress plus 0.2 s for the last
  // one gives 0.3 s, about 18 frames. With isFlicker off the count runs on but the body keeps its
  // own material.
  player->timer_restoreSkin = 0.1f;
  player->restoreSkinChangeCount = 8;
  player->isRestored = true;
  player->isFlicker = false;
  int frames = 0;
  while (player->isRestored && frames < 100) {
    Run(1);
    ++frames;
    EXPECT_EQ(player->rend_body->sharedMaterial(), player->mat_body_init.get());
  }
  EXPECT_NEAR(float(frames) / 60.f, 0.3f, 0.05f);
}

TEST_F(GamePlayerTest, SmallOperationsForAnimationEvents) {
  Go();
  EXPECT_TRUE(player->CallOp("PlayerPush"));
  EXPECT_TRUE(player->isPushed);
  EXPECT_EQ(player->currentSpeed, -25.f);
  // Cleared by hand because no frames run here to end the bounce.
  player->isPushed = false;
  player->fireRush = true;
  player->CallOp("RevertSpeed");
  EXPECT_EQ(player->currentSpeed, 65.f);
  // fireRush is still set, yet the jump starts at 50 and not at the rush speed of 65.
  player->CallOp("StartJump");
  EXPECT_TRUE(player->isJump);
  EXPECT_EQ(player->currentSpeed, 50.f);
  player->jump = 3.f;
  player->CallOp("BackJump");
  EXPECT_EQ(player->jump, -2.f);
}

TEST_F(GamePlayerTest, AlignPushesIntoTheBandWithoutEasing) {
  Go();
  player->transform().SetPosition(Vec3(4.f, 0.f, -50.f));
  player->ActivateAlign(0.f);
  Run(1);
  EXPECT_EQ(player->move_offset, -15.f);
  // With the usual easing the first frame would reach only 15 percent of -15, or -2.25.
  EXPECT_EQ(player->lerp_offset, -15.f);
  Run(120);
  // The band is 0.5 to either side of the target and the 0.3 is tolerance. At about 30 a second
  // the 4 units take well under the 120 frames.
  EXPECT_LE(std::abs(player->currentPosition.x), 0.5f + 0.3f);
  player->StopAlign();
  EXPECT_FALSE(player->goAlign);
}

TEST_F(GamePlayerTest, FootStepsOnlyOnTheGround) {
  Go();
  Run(30);
  EXPECT_GE(player->timer_foot, 0.f);
  // The timer may pass its range by up to one frame before it wraps.
  EXPECT_LE(player->timer_foot, GamePlayer::footStepRange + 1.f / 60.f);
  player->JumpIn();
  const float before = player->timer_foot;
  Run(5);
  // Exact equality, because the timer must stand still in a jump, not merely run slower.
  EXPECT_EQ(player->timer_foot, before);
}

namespace {
// Turns each body's anchor by its rotation and adds its position, then measures the distance
// between the two points; a joint that holds gives 0. A body at the origin with anchor (0, 1, 0)
// and a parent at (0, 2, 0) with anchor (0, -1, 0) meet at (0, 1, 0). No scale is applied, and the
// joint must have a connected body.
float SocketGap(const Joint& j) {
  const RigidBody& b = *j.body();
  const RigidBody& c = *j.connectedBody;
  return glm::length(c.position() + c.rotation() * j.connectedAnchor - (b.position() + b.rotation() * j.anchor));
}
}  // namespace

class RagdollTest : public GamePlayerTest {
 protected:
  // A tackle as the contact handling does it: the runner stops and its ragdoll takes over,
  // every bone thrown at `velocity`.
  std::vector<Joint*> Tackle(const Vec3& velocity) {
    Go();
    Run(30);
    player->shadow->ShadowActive(false);
    player->SetEnabled(false);
    // The runner's own body and collider are taken out before the ragdoll starts, so the bones do
    // not collide with the capsule they start inside.
    player->rb->isKinematic = true;
    player->col->SetEnabled(false);
    player->ActiveRagdoll(true);
    for (RigidBody* b : player->rbs_rag) b->SetVelocity(velocity);
    std::vector<Joint*> joints;
    player->obj_ragdoll->GetComponentsInChildren(joints, true);
    // The pointers belong to the ragdoll and are valid only as long as it exists.
    return joints;
  }
};

// The poses are compared index by index before any frame runs, as physics moves the bones from the
// first step on.
TEST_F(RagdollTest, StartsInTheBodysPoseAndStaysJoinedInTheAir) {
  const std::vector<Joint*> joints = Tackle(Vec3(3.f, 2.f, 20.f));
  ASSERT_EQ(player->trn_rag.size(), player->trn_pl.size());
  for (size_t i = 0; i < player->trn_pl.size(); ++i) {
    EXPECT_EQ(player->trn_rag[i]->localPosition(), player->trn_pl[i]->localPosition()) << i;
    EXPECT_EQ(player->trn_rag[i]->localRotation(), player->trn_pl[i]->localRotation()) << i;
  }
  ASSERT_EQ(player->col_rag.size(), player->rbs_rag.size());
  for (size_t i = 0; i < player->rbs_rag.size(); ++i) {
    EXPECT_FALSE(player->rbs_rag[i]->isKinematic);
    EXPECT_TRUE(player->col_rag[i]->enabled());
  }
  ASSERT_EQ(joints.size(), player->rbs_rag.size() - 1);  // every body but the hips hangs on a parent
  for (int frame = 0; frame < 26; ++frame) {  // still clear of the ground
    Run(1);
    for (const Joint* j : joints) {
      ASSERT_TRUE(j->attached());
      EXPECT_LT(SocketGap(*j), 0.01f) << "frame " << frame;
    }
  }
}

// The gap limit is 0.05 here against 0.01 in the air, since the impact strains the joints. The
// lowest bone height proves that there was an impact, without which the gap would say little.
TEST_F(RagdollTest, DroppedOntoTheGroundStaysJoinedThroughTheImpact) {
  const std::vector<Joint*> joints = Tackle(Vec3(0.f, -6.f, 15.f));
  ASSERT_FALSE(joints.empty());
  float worst = 0.f;
  float lowest = 100.f;
  for (int frame = 0; frame < 120; ++frame) {
    Run(1);
    for (const Joint* j : joints) worst = std::max(worst, SocketGap(*j));
    for (const RigidBody* b : player->rbs_rag) lowest = std::min(lowest, b->position().y);
  }
  EXPECT_LT(lowest, 0.5f);  // it did land
  EXPECT_LT(worst, 0.05f);
}

// A slow frame runs many physics steps on one frame's sample; each step's correction must build
// on the last, or the runner is flung about (thousands of units a second after a hit).
TEST_F(GamePlayerTest, SlowFramesWithManyPhysicsStepsKeepTheRunnerAtItsSpeed) {
  Go();
  Run(30);
  // Set below the running speed so that every physics step has a correction to make; at an
  // unchanged speed there would be nothing to build up.
  player->currentSpeed = StaticValues::PlayerSpeedDamage;  // as after a hit: a change to make
  float fastest = 0.f;
  for (int i = 0; i < 12; ++i) {
    Run(1, 1.f / 3.f);  // 16 steps a frame
    fastest = std::max(fastest, std::abs(player->rb->velocity().z));
  }
  EXPECT_LT(fastest, 51.f);
  EXPECT_NEAR(player->rb->velocity().z, StaticValues::PlayerSpeedDamage, 1.f);
}

TEST_F(GamePlayerTest, ASkinModelIsSharedByItsCopiesAndFreedWithTheLastOne) {
  // The runner wears body 0 and ball 0; skin 11 and ball 9 are in use nowhere else.
  const auto meshOf = [](GameObject* o) { return o->GetComponent<SkinnedMeshRenderer>()->mesh; };
  GameObject* body = world.Instantiate(SkinModels::BodyTemplate(11), nullptr);
  GameObject* ragdoll = world.Instantiate(SkinModels::RagdollTemplate(11), nullptr);
  GameObject* ball = world.Instantiate(SkinModels::BallTemplate(9), nullptr);
  ASSERT_TRUE(body && ragdoll && ball);
  EXPECT_EQ(meshOf(body), ragdoll->GetComponent<SkinnedMeshRenderer>()->mesh) << "one mesh for both copies";
  // Weak pointers watch the mesh without owning it; a shared pointer kept here would hold it alive
  // and the expiry checks below would fail.
  const std::weak_ptr<const Mesh> bodyMesh = meshOf(body);
  const std::weak_ptr<const Mesh> ballMesh = ball->GetComponent<MeshRenderer>()->mesh;
  EXPECT_EQ(bodyMesh.lock()->positions.capacity(), bodyMesh.lock()->positions.size()) << "no growth room kept";
  world.DestroyImmediate(*body);
  EXPECT_FALSE(bodyMesh.expired()) << "the ragdoll still wears it";
  world.DestroyImmediate(*ragdoll);
  world.DestroyImmediate(*ball);
  EXPECT_TRUE(bodyMesh.expired());
  EXPECT_TRUE(ballMesh.expired());
  // Asks for the same skin after its mesh has gone, so the template has to supply a mesh again and
  // not an empty model.
  GameObject* again = world.Instantiate(SkinModels::BodyTemplate(11), nullptr);
  ASSERT_TRUE(again);
  EXPECT_GT(meshOf(again)->vertexCount(), 0u) << "made again on its next use";
}
