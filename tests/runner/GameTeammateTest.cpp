// Teammates with the real physics, built as levels build them: joining when the runner runs
// through their zone, their slots ahead of the runner, knocking defenders over for score, their
// fall, the level reset putting them back, and the finish zone felling one that runs in.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "level/FinishObject.h"
#include "level/ObjectBreak.h"
#include "runner/GameTeammate.h"
#include "runner/SkinModels.h"
#include "scene/GameSceneParts.h"
#include "tests/level/DefenderFixture.h"

namespace {

class GameTeammateTest : public DefenderFixture {
 protected:
  GameTeammateTest() {
    SetUpLayers(world);
    world.BeginBuild();
    levels = &world.CreateObject("Level").AddComponent<LevelManager>();
    world.EndBuild();
  }

  // A level holding teammates at `at` (level order) and, when hookZ is given, a reset hook there
  // that prepares them all; the teammates stand prepared and dressed.
  LevelInfo& Level(const std::vector<Vec3>& at, float hookZ = -1.f) {
    LevelData level;
    std::vector<ResetBinding> prepare;
    for (size_t i = 0; i < at.size(); ++i) {
      LevelObject o;
      o.kind = "GameTeammate";
      o.id = "mate" + std::to_string(i);
      o.tag = "teammate";
      o.position = at[i];
      o.rotation = Vec3(0.f, 180.f, 0.f);
      level.objects.push_back(o);
      prepare.push_back({o.id, "PrepareTeammate", std::nullopt});
    }
    if (hookZ >= 0.f) {
      LevelObject hook;
      hook.kind = "ObjectReset";
      hook.id = "reset";
      hook.position = Vec3(0.f, 0.f, hookZ);
      hook.values.emplace_back("objEvent", prepare);
      level.objects.push_back(hook);
    }
    GameObject* root = LevelBuilder::BuildLevel(world, level, "Levels/mates", nullptr);
    LevelInfo& info = *root->GetComponent<LevelInfo>();
    info.PrepareLevelData();
    levels->level_cur = &info;
    for (GameTeammate* t : info.lvlTeammates) t->PrepareTeammate();
    info.RefreshSkins();
    return info;
  }
  GameTeammate& Mate(const LevelInfo& info, size_t i) { return *info.lvlTeammates[i]; }
  // A run begun with three hearts from a restore point at x on the lane (z 0); a run the case
  // before left under way is dropped, as the results would have ended it.
  void BeginAt(float x) {
    player->SetRestorePosition(Vec3(x, 0.f, StaticValues::RestoreBackDistance));
    player->PreparePlayer();
    logic.isRunning = false;
    logic.BeginIngame();
  }
  static bool InBand(const GameTeammate& t, float lo, float tolerance = 0.4f) {
    return t.cur_pos > lo - tolerance && t.cur_pos < lo + 1.f + tolerance;
  }
  // Runs `seconds` and tells whether the teammate kept to its band all along.
  bool HoldsBand(const GameTeammate& t, float lo, float seconds) {
    bool held = true;
    for (int i = 0; i < int(seconds * 60.f); ++i) {
      Run(1);
      held = held && InBand(t, lo);
    }
    return held;
  }
  const SkinnedMeshRenderer* Kit(const char* templateName) {
    GameObject* copy = world.Instantiate(templateName, nullptr);
    return copy ? copy->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
  }

  LevelManager* levels = nullptr;
  IngameLogic& logic = *IngameLogic::Instance;
};

// The first and third in level order run, the second waits out of the runner's way: 5..6 and
// 10..11 ahead, the waiting one holding the third's band without taking a slot. The runner runs
// through the joining teammates unshoved, and they copy its sideways steering.
TEST_F(GameTeammateTest, RunningTeammatesHoldTheirSlotsInLevelOrderAndMoveUpWhenOneFalls) {
  LevelInfo& info = Level({Vec3(0.f, 0.f, 30.f), Vec3(15.f, 0.f, 60.f), Vec3(0.f, 0.f, 90.f)});
  GameTeammate& first = Mate(info, 0);
  GameTeammate& second = Mate(info, 1);
  GameTeammate& third = Mate(info, 2);
  EXPECT_FALSE(first.enabled()) << "a waiting teammate costs nothing per frame";
  EXPECT_TRUE(first.rb->isKinematic);
  EXPECT_TRUE(first.col_trigger->enabled());
  EXPECT_FALSE(first.col->enabled());
  EXPECT_TRUE(first.prts[0]->isPlaying()) << "the zone marker shows";
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return first.isRun; }, 2.f));
  EXPECT_NEAR(player->PlayerPosition().z, 30.f, 4.f) << "joined as the runner reached its zone";
  EXPECT_FALSE(first.prts[0]->isPlaying()) << "the marker goes when it joins";
  EXPECT_FALSE(first.col_trigger->enabled());
  EXPECT_TRUE(first.col->enabled());
  EXPECT_FALSE(first.rb->isKinematic);
  // Ahead of the runner it reaches the third first: a running teammate makes it join too.
  ASSERT_TRUE(RunUntil([&] { return third.isRun; }, 2.f));
  EXPECT_LT(player->PlayerPosition().z, 90.f - 3.f) << "the third joined at the first's touch";

  float runnerDrift = 0.f;
  float slowest = 1e9f;
  for (int i = 0; i < 120; ++i) {
    Run(1);
    runnerDrift = std::max(runnerDrift, std::abs(player->PlayerPosition().x));
    slowest = std::min(slowest, player->currentVelocity.z);
  }
  EXPECT_LT(runnerDrift, 0.05f) << "running among teammates never shoves the runner";
  EXPECT_GT(slowest, 49.f);
  EXPECT_FALSE(second.isRun);
  EXPECT_EQ(first.acceleration_pos_min, 5.f);
  EXPECT_EQ(second.acceleration_pos_min, 10.f);
  EXPECT_EQ(second.acceleration_pos_max, 11.f);
  EXPECT_EQ(third.acceleration_pos_min, 10.f);
  EXPECT_EQ(third.acceleration_pos_max, 11.f);
  EXPECT_TRUE(HoldsBand(first, 5.f, 1.f)) << first.cur_pos;
  EXPECT_TRUE(HoldsBand(third, 10.f, 1.f)) << third.cur_pos;

  // Steering: each copies the runner's push times its own strength (the align pushes the
  // runner sideways by a steady 15 until it nears x 13.5).
  player->ActivateAlign(14.f);
  Run(12);
  ASSERT_GT(player->currentVelocity.x, 25.f);
  for (const GameTeammate* t : {&first, &third}) {
    EXPECT_GE(t->random_offset, 0.75f);
    EXPECT_LE(t->random_offset, 1.25f);
    EXPECT_NEAR(t->currentVelocity.x / player->currentVelocity.x, t->random_offset, 0.05f);
  }
  player->StopAlign();
  player->move_offset = 0.f;

  first.TeammateKick(true);
  EXPECT_EQ(third.acceleration_pos_min, 5.f) << "the third takes the freed slot";
  Run(60);
  EXPECT_TRUE(HoldsBand(third, 5.f, 1.f)) << third.cur_pos;
}

// A teammate ahead of the runner meets a defender running at it: the kick scores, the defender
// stays preparable (the runner's hits keep defenders down, not a teammate's), the runner keeps
// its hearts, and the teammate falls forward into its ragdoll.
TEST_F(GameTeammateTest, AKickByATeammateScoresLeavesTheDefenderPreparableAndFellsTheTeammate) {
  const std::string path = ::testing::TempDir() + "teammate_trace.jsonl";
  ASSERT_TRUE(world.trace.Open(path));
  GameEnemy& defender = Defender("run", Vec3(0.f, 0.f, 300.f));
  LevelInfo& info = Level({Vec3(0.f, 0.f, 20.f)});
  GameTeammate& mate = Mate(info, 0);
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return defender.isKicked; }, 6.f));
  EXPECT_EQ(logic.kicks_count, 1);
  EXPECT_EQ(logic.heart_count, 3) << "the teammate took the hit";
  EXPECT_FALSE(defender.doNotRestore);
  EXPECT_TRUE(mate.isKicked);
  EXPECT_TRUE(mate.isRagdoll);
  EXPECT_FALSE(mate.isRun);
  EXPECT_FALSE(mate.col->enabled());
  EXPECT_TRUE(mate.rb->isKinematic);
  EXPECT_FALSE(mate.rend_body->enabled());
  EXPECT_TRUE(mate.rend_rag->enabled());
  Run(3);
  float forward = 0.f;
  for (const RigidBody* b : mate.rbs_rag) {
    EXPECT_FALSE(b->isKinematic);
    forward += b->velocity().z / float(mate.rbs_rag.size());
  }
  EXPECT_GT(forward, 15.f) << "the ragdoll tumbles on along the run";

  // The runner runs on over the spot where the teammate's body stopped, unshoved.
  float drift = 0.f, slowest = 1e9f;
  for (int i = 0; i < 30; ++i) {
    Run(1);
    drift = std::max(drift, std::abs(player->PlayerPosition().x));
    slowest = std::min(slowest, player->currentVelocity.z);
  }
  EXPECT_GT(player->PlayerPosition().z, mate.transform().position().z + 5.f);
  EXPECT_LT(drift, 0.05f);
  EXPECT_GT(slowest, 49.f);

  defender.PrepareEnemy();
  EXPECT_FALSE(defender.isKicked) << "prepared again for the next attempt";
  EXPECT_FALSE(defender.isRagdoll);

  world.trace.Close();
  std::ifstream in(path);
  std::string line;
  int joined = 0, down = 0;
  while (std::getline(in, line)) {
    if (line.find("\"id\":\"mate0\"") == std::string::npos) continue;
    joined += line.find("\"event\":\"teammate_joined\"") != std::string::npos;
    down += line.find("\"event\":\"teammate_down\"") != std::string::npos;
  }
  EXPECT_EQ(joined, 1);
  EXPECT_EQ(down, 1);
}

// A joined teammate meets what lies in its lane ahead of the runner: a lit jump zone launches
// it, a breakable obstacle breaks (restorable: the teammate, not the runner, broke it) and fells it.
TEST_F(GameTeammateTest, ARunningTeammateJumpsOnAZoneAndBreaksTheObstacleItRunsInto) {
  LevelData lane;
  LevelObject zone;
  zone.kind = "JumpTrigger";
  zone.id = "zone";
  zone.position = Vec3(0.f, 0.f, 60.f);
  zone.values = {{"jumpForce", 2.0}, {"radius", 3.0}};
  LevelObject box;
  box.kind = "ObjectBreak";
  box.id = "box";
  box.tag = "block";
  box.position = Vec3(0.f, 1.f, 160.f);
  box.scale = Vec3(4.f, 2.f, 1.f);
  box.values = {{"break_id", 0.0}, {"mesh", std::string("box")}, {"color", Vec4(0.6f, 0.4f, 0.2f, 1.f)},
                {"rends_additional", std::vector<std::string>{}}};
  lane.objects = {zone, box};
  GameObject* root = LevelBuilder::BuildLevel(world, lane, "Levels/lane", nullptr);
  ObjectBreak& obstacle = *root->GetComponentInChildren<ObjectBreak>();
  LevelInfo& info = Level({Vec3(0.f, 0.f, 20.f)});
  GameTeammate& mate = Mate(info, 0);
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return mate.isJump; }, 4.f));
  EXPECT_GT(mate.transform().position().z, 50.f);
  ASSERT_TRUE(RunUntil([&] { return obstacle.isBreak; }, 6.f));
  EXPECT_FALSE(obstacle.doNotRestore);
  EXPECT_TRUE(mate.isKicked);
  EXPECT_FALSE(player->isKicked);
}

// Down, it lies 0.75 s, shrinks away and stops costing frames; a second fall, a skin change and
// a refresh while it lies leave it as it is.
TEST_F(GameTeammateTest, AFallenTeammateShrinksAwayAndKeepsItsOutfitUntilPrepared) {
  LevelInfo& info = Level({Vec3(0.f, 0.f, 20.f)});
  GameTeammate& mate = Mate(info, 0);
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return mate.isRun; }, 2.f));
  Run(30);
  mate.TeammateKick(true);
  const double fell = world.time.time;
  ASSERT_TRUE(mate.isRagdoll);
  data->cur_skin[0] = 3;
  info.RefreshSkins();
  EXPECT_EQ(mate.cur_skinID, 0) << "no new outfit while it lies";
  mate.TeammateKick(false);
  Run(40);
  EXPECT_EQ(mate.trn_scale->localScale().x, 1.f) << "still lying at 0.67 s";
  ASSERT_TRUE(RunUntil([&] { return !mate.enabled(); }, 1.f));
  // Nine frames of shrinking by 0.75 after lying 0.75 s.
  EXPECT_NEAR(world.time.time - fell, 0.75 + 9.0 / 60.0, 2.5 / 60.0);
  EXPECT_FALSE(mate.rend_rag->enabled());
  for (const RigidBody* b : mate.rbs_rag) EXPECT_TRUE(b->isKinematic);
  for (const SphereCollider* c : mate.col_rag) EXPECT_FALSE(c->enabled());
}

// The level reset prepares the teammates behind its hook: back waiting where they stood, zone
// and marker on, dressed in the runner's kit when there is a teammate version of it.
TEST_F(GameTeammateTest, TheLevelResetPutsAFallenTeammateBackWaitingInTheRunnersKit) {
  LevelInfo& info = Level({Vec3(0.f, 0.f, 120.f)}, 100.f);
  GameTeammate& mate = Mate(info, 0);
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return mate.isRun; }, 4.f));
  Run(20);
  mate.TeammateKick(true);
  Run(10);

  struct Case {
    int skin;
    const char* kit;
  };
  // 70: a saved id past the catalogue (the ownership table has room for 100).
  const Case cases[] = {
      {3, "TeammateSkin3"}, {20, "TeammateSkin0"}, {57, "TeammateSkin57"}, {70, "TeammateSkin0"}, {0, "TeammateSkin0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    data->cur_skin[0] = c.skin;
    levels->LevelReset();
    EXPECT_FALSE(mate.isRun);
    EXPECT_FALSE(mate.isRagdoll);
    EXPECT_FALSE(mate.isKicked);
    EXPECT_FALSE(mate.enabled());
    EXPECT_TRUE(mate.rb->isKinematic);
    EXPECT_TRUE(mate.col_trigger->enabled());
    EXPECT_FALSE(mate.col->enabled());
    EXPECT_NEAR(glm::distance(mate.transform().position(), Vec3(0.f, 0.f, 120.f)), 0.f, 1e-4f);
    EXPECT_LT((mate.transform().rotation() * Vec3(0.f, 0.f, 1.f)).z, -0.99f) << "faces the oncoming runner";
    EXPECT_TRUE(mate.prts[0]->isPlaying());
    ASSERT_NE(mate.rend_body, nullptr);
    EXPECT_TRUE(mate.rend_body->enabled());
    EXPECT_FALSE(mate.rend_rag->enabled());
    EXPECT_EQ(mate.anim->GetCurrentStateInfo(0).name, "wave");
    const SkinnedMeshRenderer* kit = Kit(c.kit);
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(mate.rend_body->mesh, kit->mesh);
    EXPECT_EQ(mate.rend_rag->mesh, kit->mesh);
  }

  // And it joins again on the next attempt.
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return mate.isRun; }, 4.f));
  mate.TeammateKick(true);
  EXPECT_TRUE(mate.rend_rag->enabled());

  // The holder emptied while the level stays (a season preparation): the next reset builds a
  // new ragdoll of the same kit.
  EnemyRBs::Instance->ResetEnemyRBs();
  Run(1);
  EXPECT_EQ(mate.obj_ragdoll, nullptr);
  levels->LevelReset();
  ASSERT_NE(mate.rend_rag, nullptr);
  EXPECT_EQ(mate.rend_rag->mesh, Kit("TeammateSkin0")->mesh);
  EXPECT_FALSE(mate.rbs_rag.empty());
  EXPECT_FALSE(mate.rend_rag->enabled());
}

// A frame between the reset and the next attempt, with the ragdoll still tumbling: the runner,
// put back at its start in the reset, sets off from there and runs through the zone again.
TEST_F(GameTeammateTest, AFallenTeammateResetAFrameBeforeTheNextAttemptJoinsAgain) {
  LevelInfo& info = Level({Vec3(0.f, 0.f, 120.f)}, 100.f);
  GameTeammate& mate = Mate(info, 0);
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return mate.isRun; }, 4.f));
  Run(20);
  mate.TeammateKick(true);
  Run(10);
  levels->LevelReset();
  Run(1);
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return mate.isRun; }, 4.f));
  EXPECT_NEAR(player->PlayerPosition().z, 120.f, 4.f) << "joined as the runner reached its zone";
}

TEST_F(GameTeammateTest, ARunningTeammateEnteringTheFinishZoneIsThrownForward) {
  world.BeginBuild();
  GameObject& zoneObject = world.CreateObject("FinishZone");
  zoneObject.transform.SetPosition(Vec3(0.f, 0.f, 80.f));
  BuildFinishZone(world, zoneObject);
  world.EndBuild();
  LevelInfo& info = Level({Vec3(0.f, 0.f, 20.f)});
  GameTeammate& mate = Mate(info, 0);
  BeginAt(0.f);
  ASSERT_TRUE(RunUntil([&] { return mate.isKicked; }, 3.f));
  EXPECT_NEAR(mate.currentPosition.z, 80.f, 2.f);
  EXPECT_TRUE(FinishObject::Instance->col->enabled()) << "only the runner's entry is the touchdown";
  EXPECT_LT(player->PlayerPosition().z, 80.f);
  Run(1);
  float forward = 0.f, sideways = 0.f;
  for (const RigidBody* b : mate.rbs_rag) {
    forward += b->velocity().z / float(mate.rbs_rag.size());
    sideways += std::abs(b->velocity().x) / float(mate.rbs_rag.size());
  }
  EXPECT_GT(forward, 35.f) << "thrown forward harder than a contact's fall";
  EXPECT_LT(sideways, 2.f);
}

}  // namespace
