// Defenders with the real physics: a runner running at them down a flat lane.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/ShadowCaster.h"
#include "tests/level/DefenderFixture.h"

namespace {

// Tests drive a defender by hand with RunEnemy, EnemyJump and KickEnemy, or call Go and let the
// runner come to it. Frames run at 60 a second, so Run(60) is one second.
class GameEnemyTest : public DefenderFixture {};

TEST_F(GameEnemyTest, StartingSpeedsFollowKindAndDifficulty) {
  struct Case {
    const char* type;
    int difficulty;
    float lo, hi;
  };
  // Both kinds scale alike with difficulty: the range at 0 times 4/3, 5/3 and 2. For "run", 12 to
  // 15 becomes 16 to 20, then 20 to 25, then 24 to 30.
  const Case cases[] = {{"run", 0, 12.f, 15.f}, {"run", 1, 16.f, 20.f}, {"run", 2, 20.f, 25.f}, {"run", 3, 24.f, 30.f},
                        {"stay", 0, 4.2f, 6.f}, {"stay", 1, 5.6f, 8.f}, {"stay", 2, 7.f, 10.f}, {"stay", 3, 8.4f, 12.f}};
  for (const Case& c : cases) {
    data->difficulty = c.difficulty;
    GameEnemy& e = Defender(c.type, Vec3(0.f, 0.f, 400.f));
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 40; ++i) {
      // Each pass prepares the defender again so that RunEnemy starts it afresh with a newly drawn
      // speed.
      e.PrepareEnemy();
      e.RunEnemy();
      lo = std::min(lo, e.currentSpeed);
      hi = std::max(hi, e.currentSpeed);
      EXPECT_EQ(e.targetSpeed, e.currentSpeed);
    }
    EXPECT_GE(lo, c.lo - 1e-4f) << c.type << " d" << c.difficulty;
    EXPECT_LE(hi, c.hi + 1e-4f) << c.type << " d" << c.difficulty;
    // At "run" difficulty 0 the 40 draws must spread over more than 0.9 of the 3 available, which
    // a constant speed cannot do.
    EXPECT_GT(hi - lo, 0.3f * (c.hi - c.lo)) << "speeds are drawn, not fixed";
  }
}

TEST_F(GameEnemyTest, WaitingDefenderStartsWhenTheRunnerEntersItsSphereAndDivesWithinTheLeadPlusNearPlayer) {
  data->difficulty = 0;
  // The runner starts at z 0, so it has about 60 to run before it is within 200 of the defender.
  // That leaves time to check the waiting state first.
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 260.f));
  EXPECT_FALSE(e.enabled()) << "a waiting defender costs nothing per frame";
  EXPECT_TRUE(e.rb->isKinematic);
  EXPECT_FALSE(e.col->enabled());
  Go();
  ASSERT_TRUE(RunUntil([&] { return e.isRun; }, 3.f));
  // The sphere has radius 200: the runner is about that far when it starts.
  EXPECT_NEAR(e.currentPosition.z - player->currentPosition.z, 200.f, 6.f);
  EXPECT_FALSE(e.col_trigger->enabled());
  EXPECT_FALSE(e.rb->isKinematic);
  EXPECT_TRUE(e.col->enabled());
  ASSERT_TRUE(RunUntil([&] { return e.isJump; }, 5.f));
  // Aim point 2 x 4 ahead of the runner; the dive starts within 10 of the last aim point. The
  // test reads after the frame, and the two close at about 1.1 per frame on frame-old samples.
  EXPECT_LT(e.currentPosition.z - player->currentPosition.z, 18.f + 1.5f);
  // Together the two bounds accept a gap of 13.5 to 19.5 around the expected 18.
  EXPECT_GT(e.currentPosition.z - player->currentPosition.z, 18.f - 4.5f);
  // The dive has its own fixed speed, which replaces the 12 to 15 drawn at the start.
  EXPECT_EQ(e.currentSpeed, 25.f);
  EXPECT_TRUE(e.IsInvoking("EndJump"));
}

TEST_F(GameEnemyTest, OnAChaseLevelARunDefenderNeverDivesTurnsToChaseAndOvertakes) {
  data->difficulty = 0;
  data->ChaseMode = true;
  // Off to the side, so the runner passes it without contact.
  GameEnemy& e = Defender("run", Vec3(14.f, 0.f, 150.f));
  EXPECT_FALSE(e.shouldJump);
  Go();
  ASSERT_TRUE(RunUntil([&] { return e.speedChanged; }, 6.f));
  EXPECT_FALSE(e.isJump);
  // The chase target lies far above the 12 to 15 a "run" defender starts with at difficulty 0, so
  // it can make up ground after being passed.
  EXPECT_GE(e.targetSpeed, 35.f - 1e-4f);
  EXPECT_LE(e.targetSpeed, 40.f + 1e-4f);
  EXPECT_GE(e.speedLerp, 1.f);
  EXPECT_LE(e.speedLerp, 5.f);
  EXPECT_LE(std::abs(e.randomOffset), 15.f);
  // The runner slows (as after a hit); the chaser catches up and passes it.
  player->currentSpeed = 20.f;
  player->isDamaged = false;
  // The runner begins this wait at 20, well under the chaser's target of at least 35, so the gap
  // can close within the 6 seconds.
  ASSERT_TRUE(RunUntil([&] { return e.followPlayer; }, 6.f));
  EXPECT_FALSE(e.isJump);
  EXPECT_GT(e.currentPosition.z, player->currentPosition.z);
}

TEST_F(GameEnemyTest, AStayDefenderOnAChaseLevelStillDives) {
  // Set before the defender is built, because building also prepares it and shouldJump is read
  // straight afterwards.
  data->ChaseMode = true;
  GameEnemy& e = Defender("stay", Vec3(0.f, 0.f, 200.f));
  EXPECT_TRUE(e.shouldJump);
  EXPECT_EQ(e.triggerNearPlayerDist, 10.f);
}

TEST_F(GameEnemyTest, AKickDuringADiveCancelsItsEndAndASecondKickCountsNothing) {
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 60.f));
  e.RunEnemy();
  e.EnemyJump();
  ASSERT_TRUE(e.IsInvoking("EndJump"));
  e.KickEnemy(false, true, true);
  EXPECT_EQ(Kicks(), 1);
  EXPECT_FALSE(e.IsInvoking("EndJump"));
  EXPECT_TRUE(e.isRagdoll);
  EXPECT_GE(e.exp_power, 20.f);
  // One second gives a leftover EndJump time to fire. It would set doNotRestore, and the next
  // preparation would then leave a defender down that a teammate had felled.
  Run(60);
  EXPECT_FALSE(e.doNotRestore) << "EndJump ran after the kick";
  e.KickEnemy(false, true, true);
  // Even a tackle by the runner changes nothing on a defender already kicked: the first kick alone
  // decides whether it may be restored.
  e.KickEnemy(true, false, true);
  EXPECT_EQ(Kicks(), 1);
  EXPECT_FALSE(e.doNotRestore);
}

TEST_F(GameEnemyTest, PreparationLeavesDownOnlyWhatTheRunnerTackledOrItsOwnDiveFelled) {
  struct Case {
    const char* how;
    bool staysDown;
  };
  const Case cases[] = {{"runner", true}, {"dive", true}, {"teammate", false}, {"stop", false}};
  for (const Case& c : cases) {
    // A new defender for each case, so no flag from the previous fall carries over.
    GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 300.f));
    e.RunEnemy();
    const std::string how = c.how;
    // The argument patterns used throughout these tests: true, false, true is the runner's tackle;
    // false, true, true a teammate's hit; all false the stop at the end of a run.
    if (how == "runner") e.KickEnemy(true, false, true);
    else if (how == "teammate") e.KickEnemy(false, true, true);
    else if (how == "stop") e.KickEnemy(false, false, false);
    else e.EndJump();
    e.PrepareEnemy();
    EXPECT_EQ(e.isRagdoll, c.staysDown) << c.how;
    // A defender felled by its own dive stays down with isKicked false, so isRagdoll, not
    // isKicked, tells whether it is lying. For the teammate and stop cases the preparation has
    // brought it back to unkicked.
    EXPECT_EQ(e.isKicked, c.staysDown && how != "dive") << c.how;
    if (!c.staysDown) {
      EXPECT_TRUE(e.col_trigger->enabled()) << c.how;
      EXPECT_TRUE(e.rb->isKinematic) << c.how;
      EXPECT_EQ(e.thisTransform->localPosition(), e.init_pos) << c.how;
    }
  }
}

TEST_F(GameEnemyTest, ADefenderLeftDownStaysOutOfSightWhenItsCheckpointShowsItAgain) {
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 300.f));
  e.RunEnemy();
  e.KickEnemy(true, false, true);
  e.PrepareEnemy();
  e.CheckpointEnemyVis(true);
  EXPECT_FALSE(e.col->enabled());
  EXPECT_FALSE(e.rend_body->enabled());
  // The flag holds a defender down for one preparation only and is already used up here, which is
  // why the second preparation below can stand it up.
  EXPECT_FALSE(e.doNotRestore);
  // Its next full preparation brings it back.
  e.PrepareEnemy();
  e.CheckpointEnemyVis(true);
  EXPECT_FALSE(e.isRagdoll);
  EXPECT_TRUE(e.rend_body->enabled());
}

TEST_F(GameEnemyTest, TheEndOfARunLeavesADefenderHiddenAtAPassedCheckpointOutOfSight) {
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 300.f));
  e.ActiveRagdoll(false);
  e.CheckpointEnemyVis(false);
  // The end-of-run kick must not fell a hidden defender, or its ragdoll would appear at a
  // checkpoint the runner has already passed.
  e.KickEnemy(false, false, false);
  EXPECT_FALSE(e.isRagdoll);
  EXPECT_FALSE(e.rend_rag->enabled());
  EXPECT_FALSE(e.rend_body->enabled());
}

TEST_F(GameEnemyTest, BumpingABlockFellsItWithoutThePush) {
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 60.f));
  GameObject& wall = Block("Wall", Vec3(0.f, 1.5f, 50.f), Vec3(20.f, 3.f, 1.f));
  wall.tag = "block";
  e.RunEnemy();
  // The wall's near face is at z 50.5, 9.5 ahead of the defender. Even at 12, the slowest "run"
  // speed, it gets there in under 0.8 s.
  ASSERT_TRUE(RunUntil([&] { return e.isRagdoll; }, 2.f));
  EXPECT_TRUE(e.doNotRestore);
  // A kick with the push gives at least 20 here; a bump leaves it at zero, yet still marks the
  // defender to stay down.
  EXPECT_EQ(e.exp_power, 0.f);
}

TEST_F(GameEnemyTest, AFallenRagdollLiesThreeQuartersOfASecondThenShrinksAwayAndStops) {
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 100.f));
  e.RunEnemy();
  Run(3);
  e.KickEnemy(false, true, false);
  ASSERT_NE(e.rend_rag, nullptr);
  EXPECT_TRUE(e.rend_rag->enabled());
  EXPECT_FALSE(e.rend_body->enabled());
  EXPECT_GT(e.trn_rag->position().y, -100.f) << "taken from its parking place";
  Run(42);  // 0.7 s
  EXPECT_EQ(e.trn_scale->localScale().x, 1.f);
  // This makes 62 frames, about 1.03 s since the kick, so the shrinking that follows the 0.75 s of
  // lying must be over in less than 0.3 s.
  Run(20);
  EXPECT_FALSE(e.rend_rag->enabled());
  EXPECT_FALSE(e.enabled());
  EXPECT_LT(e.trn_rag->position().y, -1000.f) << "parked again";
  // Gravity does not move kinematic bodies, so the parked ragdoll stays where it was put.
  for (RigidBody* b : e.rbs_rag) EXPECT_TRUE(b->isKinematic);
}

TEST_F(GameEnemyTest, SkinsFollowThePlayersBodySkinAndKeepTheirDrawnKit) {
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 300.f));
  GameObject* body = e.obj_player;
  GameObject* ragdoll = e.obj_ragdoll;
  e.RefreshEnemySkin();
  EXPECT_EQ(e.obj_player, body) << "an unchanged skin keeps its models";
  EXPECT_EQ(e.obj_ragdoll, ragdoll);
  data->cur_skin[0] = 58;
  e.RefreshEnemySkin();
  EXPECT_NE(e.obj_player, body);
  // Body and ragdoll end in the same number, so the defender keeps its kit when the ragdoll takes
  // over in a fall.
  EXPECT_EQ(e.obj_player->name, "EnemyClassic2");
  EXPECT_EQ(e.obj_ragdoll->name, "EnemyClassicRagdoll2");
  // A fallen defender is not re-dressed.
  e.RunEnemy();
  e.KickEnemy(false, false, false);
  data->cur_skin[0] = 1;
  GameObject* fallen = e.obj_player;
  // The skin did change, but swapping models now would replace the ones in use by the fall.
  e.RefreshEnemySkin();
  EXPECT_EQ(e.obj_player, fallen);
}

TEST_F(GameEnemyTest, TheHalloweenPumpkinShowsOnTheStandingDefenderAndGoesWhenItFalls) {
  // Set before building, since BuildDefender dresses the defender and the model is chosen then.
  data->GoHalloween = true;
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 300.f));
  ASSERT_NE(e.spr_body, nullptr);
  EXPECT_EQ(e.obj_player->name, "EnemyHalloween");
  EXPECT_TRUE(e.spr_body->enabled());
  e.RunEnemy();
  e.KickEnemy(false, false, false);
  EXPECT_FALSE(e.spr_body->enabled());
}

TEST_F(GameEnemyTest, AnEmptiedHolderWhileTheLevelStaysGivesTheDefenderANewRagdollOfTheSameKit) {
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 300.f));
  // Kept as a copy of the name, because the ragdoll object itself is gone after the holder is
  // emptied.
  const std::string kit = e.obj_ragdoll->name;
  EnemyRBs::Instance->ResetEnemyRBs();
  Run(1);
  EXPECT_EQ(e.obj_ragdoll, nullptr);
  e.ActiveRagdoll(false);  // the level reset touches it before the run's refresh
  // The body skin is unchanged, which otherwise keeps the models, so the missing ragdoll alone
  // must be enough to get a new one built.
  e.RefreshEnemySkin();
  ASSERT_NE(e.obj_ragdoll, nullptr);
  EXPECT_EQ(e.obj_ragdoll->name, kit);
  e.RunEnemy();
  e.KickEnemy(false, false, false);
  EXPECT_TRUE(e.rend_rag->enabled());
}

}  // namespace

TEST_F(GameEnemyTest, ItsShadowShowsWhilePreparedAndGoesWithTheDefenderKnockedOver) {
  GameEnemy& e = Defender("run", Vec3(0.f, 0.f, 60.f));
  ASSERT_NE(e.shadow, nullptr);
  EXPECT_TRUE(e.shadow->shadowRenderer->enabled()) << "prepared for the run";
  e.KickEnemy(false, true, true);
  EXPECT_FALSE(e.shadow->shadowRenderer->enabled());
  EXPECT_FALSE(e.shadow->enabled()) << "no placement for a body in the air";
  // A teammate's hit does not keep the defender down, so this preparation stands it up and its
  // shadow returns with it.
  e.PrepareEnemy();
  EXPECT_TRUE(e.shadow->shadowRenderer->enabled());
}
