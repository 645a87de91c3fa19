// The runner's contacts with the real physics: defenders, static blockers and obstacles in the
// lane; near misses, the fire rush, the shield and the balloon.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/EnemyStatic.h"
#include "presentation/CameraManager.h"
#include "run/IngameFail.h"
#include "runner/PlayerHandLeft.h"
#include "scene/GameSceneParts.h"
#include "tests/level/DefenderFixture.h"

namespace {

// Runs the runner through physics frames into defenders and triggers placed ahead of it, then
// checks hearts, speed, protection and the timers that end them. A test usually places its bodies,
// calls BeginAt, gives the runner a shield or rush, and steps frames until the contact; where the
// physics would add nothing, it calls the contact method directly. The cases of a loop share one
// world, one player and one fail screen, so what a case leaves switched on or scheduled must be
// undone before the next begins.
class RunnerContactsTest : public DefenderFixture {
 protected:
  // The game's layers: a defender's ragdoll never lands on the runner's way.
  RunnerContactsTest() { SetUpLayers(world); }
  // Bound after the base fixture's constructor has run, which must have created the IngameLogic by
  // then.
  IngameLogic& logic = *IngameLogic::Instance;

  // A run begun with three hearts from a restore point at x on the lane (z 0); a run the case
  // before left under way is dropped, as the results would have ended it.
  void BeginAt(float x) {
    // Set before PreparePlayer, which stands the runner at its restore point.
    player->SetRestorePosition(Vec3(x, 0.f, StaticValues::RestoreBackDistance));
    player->PreparePlayer();
    logic.isRunning = false;
    logic.BeginIngame();
  }
  // A trigger the runner runs into: a static blocker ("enmStat") or an obstacle ("block").
  GameObject& Obstacle(const char* tag, const Vec3& at) {
    world.BeginBuild();
    GameObject& o = world.CreateObject(tag);
    o.tag = tag;
    o.transform.SetPosition(at);
    // Compared as a string, since == on two char pointers would compare addresses. Both shapes
    // stand on the ground and reach y 2: the capsule's front is 0.6 before its centre, the box's
    // 0.5.
    if (std::string(tag) == "enmStat") {
      auto& capsule = o.AddComponent<CapsuleCollider>();
      capsule.SetRadius(0.6f);
      capsule.SetHeight(2.f);
      capsule.SetCenter(Vec3(0.f, 1.f, 0.f));
      capsule.SetTrigger(true);
      o.AddComponent<EnemyStatic>().bodyTransform = &o.transform;
    } else {
      auto& box = o.AddComponent<BoxCollider>();
      box.SetSize(Vec3(3.f, 2.f, 1.f));
      box.SetCenter(Vec3(0.f, 1.f, 0.f));
      box.SetTrigger(true);
    }
    world.EndBuild();
    return o;
  }
  // A defender of the checkpoint kind (it never starts, so the runner meets it where it stands).
  GameEnemy& Blocker(float x, float z) { return Defender("checkpoint", Vec3(x, 0.f, z)); }
  GameObject& Item(const char* name) { return world.CreateObject(name); }
  // The shield and the fire rush share this one effect, so it tells only that at least one of them
  // is on.
  bool AuraOn() const { return player->prts[2]->isPlaying(); }
};

TEST_F(RunnerContactsTest, TwoDefenderHitsLeaveOneHeartEachWithSlowMotionAndAShortProtectionTheThirdTackles) {
  // 40 apart, so that each protection is over before the next contact: 0.3 s at speed 50 covers
  // about 15.
  GameEnemy* d[3] = {&Blocker(0.f, 20.f), &Blocker(0.f, 60.f), &Blocker(0.f, 100.f)};
  BeginAt(0.f);
  for (int hit = 0; hit < 2; ++hit) {
    ASSERT_TRUE(RunUntil([&] { return d[hit]->isKicked; }, 3.f)) << hit;
    // From three hearts: 2 after the first hit, 1 after the second. The third contact below takes
    // the last one.
    EXPECT_EQ(logic.heart_count, 2 - hit);
    EXPECT_EQ(logic.hit_count, hit + 1);
    EXPECT_FALSE(player->isKicked);
    EXPECT_FALSE(player->isDamaged) << "a defender does not slow the runner";
    EXPECT_EQ(player->currentSpeed, 50.f);
    // The short protection uses the same flag as a restore, but without the flicker.
    EXPECT_TRUE(player->isRestored);
    EXPECT_FALSE(player->isFlicker);
    // The slow motion is scheduled by name, not started in the contact itself, so the time scale
    // drops only some frames later.
    EXPECT_TRUE(player->IsInvoking("GoSlowMo"));
    // About 0.3 s of scaled time, which the slow motion stretches in real time.
    const double hitTime = world.time.time;
    ASSERT_TRUE(RunUntil([&] { return world.time.timeScale < 0.1f; }, 0.2f)) << "slow motion after the hit";
    // RunUntil counts real frames, not game time: at a scale of 0.1 the 0.3 s already take 3 s,
    // hence the limit of 10.
    ASSERT_TRUE(RunUntil([&] { return !player->isRestored; }, 10.f));
    EXPECT_NEAR(world.time.time - hitTime, 0.3, 0.06) << hit;
  }
  ASSERT_TRUE(RunUntil([&] { return player->isKicked; }, 5.f));
  EXPECT_TRUE(d[2]->isKicked);
  EXPECT_EQ(logic.heart_count, 0);
  EXPECT_FALSE(player->enabled());
  EXPECT_FALSE(player->col->enabled());
  // With no heart left the result is still open: the fail offer is scheduled first. A tackle with
  // hearts left schedules GoReset instead, as the next test shows.
  EXPECT_FALSE(logic.FinishResult);
  EXPECT_TRUE(IngameFail::Instance->IsInvoking("ShowFailOffer"));
  EXPECT_EQ(logic.kicks_count, 0) << "the runner's knock-downs score nothing";
}

TEST_F(RunnerContactsTest, ContactsCostAHeartUnlessProtectedAndUnbreakableObstaclesAlwaysEndTheAttempt) {
  enum Protection { None, Rush, Shield, Restored };
  struct Case {
    const char* tag;
    Protection protection;
    int hearts;
    float speed;  // right after the contact
    bool tackled;
  };
  // Every case starts with three hearts at speed 50. A defender costs a heart but no speed, a
  // static blocker also slows the runner to 35, and protection prevents both. The obstacle takes a
  // heart and tackles even through a shield.
  const Case cases[] = {
      {"enm", None, 2, 50.f, false},        {"enm", Rush, 3, 65.f, false},   {"enm", Shield, 3, 50.f, false},
      {"enmStat", None, 2, 35.f, false},    {"enmStat", Restored, 3, 50.f, false},
      {"block", None, 2, 50.f, true},       {"block", Shield, 2, 50.f, true},
  };
  // The seven cases run at x -13, -8 and so on up to 17, which stays on the ground's half width of
  // 22; the 5 between them is more than an obstacle's width of 3.
  float x = -18.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " protection " + std::to_string(c.protection));
    x += 5.f;  // a lane of its own, clear of what the last case left lying
    if (std::string(c.tag) == "enm") Blocker(x, 20.f);
    else Obstacle(c.tag, Vec3(x, 0.f, 20.f));
    BeginAt(x);
    GameObject& shield = Item("Shield");
    // Given at the start line, so it has to last until the contact near z 19.
    if (c.protection == Rush) player->StartFireRush();
    if (c.protection == Shield) player->PickShield(&shield.transform);
    if (c.protection == Restored) player->ActivateRestore();
    const float before = player->currentSpeed;
    ASSERT_TRUE(RunUntil([&] { return player->currentPosition.z > 17.f; }, 2.f));
    // Six frames are 0.1 s, about 5 units at speed 50 and 6.5 at 65: enough to be past the
    // contact.
    Run(6);  // through the contact at about 19
    EXPECT_EQ(logic.heart_count, c.hearts);
    EXPECT_EQ(player->isKicked, c.tackled);
    if (!c.tackled) {
      EXPECT_EQ(player->currentSpeed, c.speed);
      // The speed before the contact shows that the 35 comes from the blocker and the 65 from the
      // rush.
      EXPECT_EQ(before, c.protection == Rush ? 65.f : 50.f);
    } else {
      // The attempt ends and, with hearts left, restarts on its own.
      EXPECT_TRUE(IngameFail::Instance->IsInvoking("GoReset"));
      EXPECT_FALSE(player->hasShield) << "the end of the attempt lets go of the shield";
      // The shield object is not destroyed when dropped; it goes back under the MainPlayer's
      // transform.
      if (c.protection == Shield) {
        EXPECT_EQ(shield.transform.parent(), MainPlayer::thisTransform);
      }
    }
    player->StopFireRush();
    player->DropShield();
    // A GoReset still pending from a tackle would restart the run in the middle of the next case.
    IngameFail::Instance->CancelInvoke();
  }
}

TEST_F(RunnerContactsTest, AStaticBlockerSlowsTheRunnerUntilTheDifficultysRevertTime) {
  data->difficulty = 2;
  EnemyStatic& blocker = *Obstacle("enmStat", Vec3(0.f, 0.f, 20.f)).GetComponent<EnemyStatic>();
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return player->isDamaged; }, 2.f));
  EXPECT_TRUE(blocker.doNotRestore) << "the runner's hit keeps it down through resets";
  EXPECT_EQ(player->currentSpeed, 35.f);
  const double hit = world.time.time;
  ASSERT_TRUE(RunUntil([&] { return !player->isDamaged; }, 3.f));
  // The expected time is read from the table, so retuning it needs no change here. The slack of
  // 0.05 s is three frames at normal speed.
  EXPECT_NEAR(world.time.time - hit, StaticValues::DiffSpeedRevertTime[2], 0.05);
  EXPECT_EQ(player->currentSpeed, 50.f);
}

// Calls the contact directly, with no obstacle in the world, so that isJump can be set by hand.
// Protection saves the heart and the speed, but on the ground the runner still stumbles.
TEST_F(RunnerContactsTest, ABreakableObstacleBreaksUnderProtectionWithAStumbleUnlessAirborne) {
  struct Case {
    bool shielded, airborne;
    int hearts;
    bool stumble, damaged;
  };
  for (const Case c : {Case{true, false, 3, true, false}, Case{true, true, 3, false, false},
                       Case{false, false, 2, true, true}}) {
    BeginAt(0.f);
    GameObject& shield = Item("Shield");
    if (c.shielded) player->PickShield(&shield.transform);
    player->isJump = c.airborne;
    // A trigger left set by an earlier case would read as a stumble. No frame runs between the
    // contact and the check, so the animator cannot consume the new one first.
    player->anim->ResetTrigger("JumpRun");
    player->BlockContact(3);
    EXPECT_EQ(logic.heart_count, c.hearts);
    EXPECT_EQ(player->anim->GetBool("JumpRun"), c.stumble) << c.shielded << c.airborne;
    EXPECT_EQ(player->isDamaged, c.damaged);
    EXPECT_FALSE(player->isKicked);
    player->DropShield();
  }
}

TEST_F(RunnerContactsTest, TheTackleThrowsTheRagdollForwardWithAQuarterOfTheSidewaysSpeed) {
  BeginAt(0.f);
  // Keeps the finger's steering from replacing the sideways input set next while the 40 frames
  // build up speed.
  control->StopInput();
  player->SetInput(10.f);
  Run(40);
  const float k = 0.25f * player->currentVelocity.x;
  // The bodies are checked to within 1 of k, so with k above 2 a throw without any sideways speed
  // cannot pass.
  ASSERT_GT(k, 2.f);
  GameObject& balloon = Item("Balloon");
  player->PickFly(&balloon.transform, 5.f, 0.5f);
  // On the last heart the damage becomes a tackle at once.
  logic.heart_count = 1;
  player->PlayerDamage(false);
  EXPECT_TRUE(player->isKicked);
  EXPECT_FALSE(player->enabled());
  EXPECT_FALSE(player->anim->enabled());
  EXPECT_FALSE(player->rend_body->enabled());
  EXPECT_FALSE(player->rend_ball->enabled());
  EXPECT_TRUE(player->rb->isKinematic);
  EXPECT_EQ(player->move_offset, 0.f);
  EXPECT_FALSE(player->isFly) << "the end of the run drops the balloon";
  EXPECT_EQ(balloon.transform.parent(), MainPlayer::thisTransform);
  Run(2);  // one physics step
  for (const RigidBody* b : player->rbs_rag) {
    // The bodies leave kinematic mode to take the throw. One step of physics has already acted on
    // them, so the speeds are compared within ranges.
    EXPECT_FALSE(b->isKinematic);
    EXPECT_NEAR(b->velocity().x, k, 1.f);
    EXPECT_NEAR(b->velocity().z, 30.f, 1.5f);
    EXPECT_GT(b->velocity().y, 12.f);
  }
  // Once per attempt.
  const auto failures = world.haptics().count(HapticPulse::Failure);
  // The count was taken after the first tackle, so a second one must add no pulse.
  player->PlayerKick();
  EXPECT_EQ(world.haptics().count(HapticPulse::Failure), failures);
}

TEST_F(RunnerContactsTest, ADefenderPassedCloselyEarnsAFirePointOnlyWhenTheRunnerIsUnprotected) {
  struct Case {
    bool shielded;
    int firesBefore, firesAfter;
    bool rush;
  };
  // A shield leaves the count at 0, and the step from 4 to 5 also starts the rush.
  for (const Case c : {Case{false, 0, 1, false}, Case{true, 0, 0, false}, Case{false, 4, 5, true}}) {
    SCOPED_TRACE(c.shielded);
    SCOPED_TRACE(c.firesBefore);
    // A defender that keeps 8 to the runner's side and does not dive: passed within the
    // near-miss distance (14 at difficulty 0), never touched.
    GameEnemy& e = Defender("run", Vec3(8.f, 0.f, 200.f));
    BeginAt(0.f);
    data->fires = c.firesBefore;
    GameObject& shield = Item("Shield");
    if (c.shielded) player->PickShield(&shield.transform);
    ASSERT_TRUE(RunUntil([&] { return e.isRun; }, 2.f));
    e.randomOffset = 8.f;
    e.shouldJump = false;
    ASSERT_TRUE(RunUntil([&] { return e.triggerNearMiss; }, 6.f));
    EXPECT_FALSE(e.isKicked);
    EXPECT_EQ(data->fires, c.firesAfter);
    EXPECT_EQ(player->fireRush, c.rush);
    EXPECT_EQ(logic.heart_count, 3);
    player->DropShield();
    player->StopFireRush();
    e.KickEnemy(false, false, false);  // it would chase the next case's runner
  }
}

TEST_F(RunnerContactsTest, TheFifthNearMissStartsTheRushAndNearMissesDuringItEarnNothing) {
  struct Case {
    int upgrade;
    float length;
  };
  // The length is 4 s plus 0.03 s for each upgrade level: level 10 gives 4.3 s and level 99 gives
  // 4 + 2.97 = 6.97 s.
  for (const Case c : {Case{0, 4.f}, Case{10, 4.3f}, Case{99, 6.97f}}) {
    data->lvls[1] = c.upgrade;
    BeginAt(0.f);
    for (int i = 1; i <= 4; ++i) {
      player->NearMiss();
      EXPECT_EQ(data->fires, i);
      EXPECT_FALSE(player->fireRush);
    }
    player->NearMiss();
    EXPECT_EQ(data->fires, 5);
    ASSERT_TRUE(player->fireRush);
    EXPECT_EQ(player->currentSpeed, 65.f);
    EXPECT_NEAR(player->fireRushTime, c.length, 1e-5f);
    EXPECT_TRUE(AuraOn());
    EXPECT_TRUE(player->prts[1]->isPlaying());
    // Cleared because the near misses before the rush may have left it set.
    player->anim->ResetTrigger("JumpRun");
    player->NearMiss();
    EXPECT_EQ(data->fires, 5);
    EXPECT_FALSE(player->anim->GetBool("JumpRun")) << "shows nothing during the rush";
    const double start = world.time.time;
    ASSERT_TRUE(RunUntil([&] { return !player->fireRush; }, c.length + 1.f));
    EXPECT_NEAR(world.time.time - start, c.length, 0.04);
    // The five points stay on the record through the rush and are spent when it ends.
    EXPECT_EQ(data->fires, 0);
    EXPECT_EQ(player->currentSpeed, 50.f);
    EXPECT_FALSE(AuraOn());
    EXPECT_FALSE(player->prts[1]->isPlaying());
  }
}

TEST_F(RunnerContactsTest, AShieldEndsAfterFourSecondsEvenInARushAndTheAuraStaysForTheRush) {
  BeginAt(0.f);
  GameObject& shield = Item("Shield");
  player->PickShield(&shield.transform);
  EXPECT_TRUE(player->hasShield);
  EXPECT_EQ(shield.transform.parent(), player->player_hand_left->thisTransform);
  EXPECT_NEAR(glm::length(shield.transform.localPosition() - Vec3(-0.1f, 0.2f, 0.f)), 0.f, 1e-5f);
  // The held item's pose plays on layer 1 and shows only through the layer's weight, so both the
  // weight and the state are checked.
  EXPECT_EQ(player->anim->GetLayerWeight(1), 1.f);
  EXPECT_TRUE(player->anim->IsInState(1, "Shield"));
  EXPECT_TRUE(AuraOn());
  Run(60);
  player->StartFireRush();
  // The rush begins 60 frames after the pickup. These 178 bring the total to 238, just under 4 s,
  // and the next 4 to 242, just over it.
  Run(int(3.f * 60.f) - 2);
  EXPECT_TRUE(player->hasShield);
  Run(4);
  EXPECT_FALSE(player->hasShield) << "4 s after the pickup";
  EXPECT_EQ(shield.transform.parent(), MainPlayer::thisTransform);
  EXPECT_EQ(player->anim->GetLayerWeight(1), 0.f);
  EXPECT_TRUE(player->fireRush);
  // The end of the shield must not switch off the aura while the rush still needs it.
  EXPECT_TRUE(AuraOn());
  ASSERT_TRUE(RunUntil([&] { return !player->fireRush; }, 2.f));
  EXPECT_FALSE(AuraOn());
}

TEST_F(RunnerContactsTest, ABalloonLiftsWithoutCutOffAndKeepsTheBounceBackSpeed) {
  for (const bool pushed : {false, true}) {
    BeginAt(0.f);
    Run(10);
    if (pushed) player->PlayerPush();
    GameObject& balloon = Item("Balloon");
    player->PickFly(&balloon.transform, 2.f, 0.4f);
    // The pickup leaves the speed as it was, even the -25 of a bounce back.
    EXPECT_EQ(player->currentSpeed, pushed ? -25.f : 50.f);
    EXPECT_TRUE(player->isFly);
    EXPECT_TRUE(player->isJump);
    EXPECT_TRUE(player->anim->IsInState(1, "Balloon"));
    EXPECT_EQ(balloon.transform.parent(), player->player_hand_left->thisTransform);
    // The pushed case checks only the pickup; being the last, it can leave the balloon in hand.
    if (pushed) continue;
    Run(int(0.8f * 60.f));
    EXPECT_EQ(player->jump, 0.4f) << "the lift is not cut off after 0.5 s";
    EXPECT_GT(player->currentPosition.y, 1.f);
    // With the 48 frames before, this makes 122, just past the flight's 2 s.
    Run(int(1.2f * 60.f) + 2);
    EXPECT_FALSE(player->isFly);
    EXPECT_EQ(player->jump, -2.f);
    EXPECT_EQ(balloon.transform.parent(), MainPlayer::thisTransform);
    EXPECT_EQ(player->anim->GetLayerWeight(1), 0.f);
  }
}

}  // namespace
