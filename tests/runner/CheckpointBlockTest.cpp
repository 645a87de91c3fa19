// Checkpoint blocks in a built level with the real runner running through their zones: pads
// lit on approach by difficulty, the line counted once with the restore point moved and the
// row sunk, the line counted also for a runner launched over its zone, chase levels without
// approach, and the two restarts: from behind a block (all of it back) and from a passed one
// (its defenders stay away).
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "level/GameEnemy.h"
#include "level/ItemJump.h"
#include "run/IngameLogic.h"
#include "runner/CheckpointBlock.h"
#include "tests/flow/LevelJson.h"
#include "tests/runner/RunnerFixture.h"

using leveljson::json;

// The level of the generated layout in small: a hook at the start re-arming block cp0 (and
// showing its marker), cp0 at z 150 with its pads and two defenders, the hook at its line that
// reaches it on a restart from it, and a last block and the finish further on.
class CheckpointBlockTest : public RunnerFixture {
 protected:
  static constexpr float BlockZ = 150.f;

  void Build(int pads, int difficulty = 0, bool chase = false) {
    using namespace leveljson;
    data->difficulty = difficulty;
    data->ChaseMode = chase;
    json doc =
        Level({Hook("reset0", 0.f, {Bind("cp0", "RefreshBlocks"), Bind("cp0", "CheckpointStatus", true)}),
               Checkpoint("cp0", BlockZ, pads, 2), Hook("reset1", BlockZ, {Bind("cp0", "RefreshBlocks")}),
               Checkpoint("cp1", 400.f, 0, 0), Obj("FinishPos", "finish", {0, 0, 500})});
    world.BeginBuild();
    GameObject* root = leveljson::Build(world, doc);
    ASSERT_NE(root, nullptr);
    world.EndBuild();
    LevelManager& levels = world.CreateObject("Levels").AddComponent<LevelManager>();
    levels.level_cur = root->GetComponent<LevelInfo>();
    levels.level_cur->PrepareLevelData();
    block = world.Find("test/cp0")->GetComponent<CheckpointBlock>();
    this->pads = block->itemJumps;
    logic = IngameLogic::Instance;
    Restart();
  }
  // A new attempt as the level flow makes one.
  void Restart() { LevelManager::Instance->LevelReset(); }
  // Runs until the runner is past z (at most 10 s).
  void RunPast(float z) {
    for (int i = 0; i < 600 && player->currentPosition.z <= z; ++i) Run(1);
  }
  BoxCollider& Approach() { return *block->col_triggers[0]; }
  BoxCollider& Line() { return *block->col_triggers[1]; }
  std::vector<int> Lit() const {
    std::vector<int> lit;
    for (size_t k = 0; k < pads.size(); ++k)
      if (pads[k]->isActive) lit.push_back(int(k));
    return lit;
  }
  float RowY() const { return block->jumpsTransform->position().y; }

  std::vector<ItemJump*> pads;
  CheckpointBlock* block = nullptr;
  IngameLogic* logic = nullptr;
};

TEST(CheckpointPads, DrawnPadAndItsNeighbourOnTheEasyDifficulties) {
  struct Case {
    int drawn, count, difficulty;
    std::array<int, 2> lit;
  } cases[] = {
      {3, 4, 0, {3, 2}},
      {0, 4, 0, {0, 1}},
      {1, 4, 0, {1, 2}},
      {2, 4, 1, {2, 3}},
      {1, 2, 1, {1, 0}},
      {2, 4, 2, {2, -1}},
      {3, 4, 3, {3, -1}},
      // A single pad has no neighbour: it is lit alone.
      {0, 1, 0, {0, -1}},
      {0, 1, 1, {0, -1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckpointBlock::PadsToLight(c.drawn, c.count, c.difficulty), c.lit)
        << "pad " << c.drawn << " of " << c.count << " at difficulty " << c.difficulty;
}

// Every draw over four pads at difficulty 0 seen at least once, each lighting what the rule says,
// and the approach zone met where the difficulty puts it.
TEST_F(CheckpointBlockTest, ApproachLightsTheDrawnPadAndItsNeighbourAtDifficultyZero) {
  Build(4);
  const std::vector<int> expected[] = {{0, 1}, {1, 2}, {2, 3}, {2, 3}};
  bool seen[4] = {};
  for (int attempt = 0; attempt < 40 && !(seen[0] && seen[1] && seen[3]); ++attempt) {
    Go();
    RunPast(BlockZ - 60.f);
    ASSERT_FALSE(Approach().enabled());
    ASSERT_GE(block->jumpID, 0);
    ASSERT_LT(block->jumpID, 4);
    seen[block->jumpID] = true;
    EXPECT_EQ(Lit(), expected[block->jumpID]) << "drawn " << block->jumpID;
    Restart();
    EXPECT_TRUE(Lit().empty());
    EXPECT_TRUE(Approach().enabled());
  }
  EXPECT_TRUE(seen[3] && seen[0] && seen[1]);
}

struct PadCase {
  int pads, difficulty;
  size_t lit;
};
class CheckpointApproachTest : public CheckpointBlockTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(CheckpointApproachTest, ZoneAtTheDifficultysDistanceLightsOneOrTwoPads) {
  const PadCase c = GetParam();
  Build(c.pads, c.difficulty);
  const float zone = StaticValues::DiffCheckpointDistance[size_t(c.difficulty)];
  EXPECT_EQ(Approach().center(), Vec3(0.f, 3.f, zone));
  Go();
  float metAt = 0.f;
  for (int i = 0; i < 600 && Approach().enabled(); ++i) {
    Run(1);
    metAt = player->currentPosition.z;
  }
  // The runner's capsule meets the 4-deep zone a little before its front edge.
  EXPECT_NEAR(metAt, BlockZ + zone - 2.f, 2.f);
  EXPECT_EQ(Lit().size(), c.lit);
  if (c.lit) {
    EXPECT_TRUE(pads[size_t(block->jumpID)]->isActive);
  }
  EXPECT_EQ(world.haptics().count(HapticPulse::HeavyImpact), 1);
  EXPECT_TRUE(Line().enabled());
  EXPECT_EQ(logic->checkpoints, 0);
}

// Four pads on the harder difficulties light one; a single pad on the easy ones is lit alone;
// a block without pads lights nothing.
INSTANTIATE_TEST_SUITE_P(Pads, CheckpointApproachTest,
                         ::testing::Values(PadCase{4, 1, 2}, PadCase{4, 2, 1}, PadCase{4, 3, 1},
                                           PadCase{1, 0, 1}, PadCase{1, 1, 1}, PadCase{0, 0, 0}),
                         [](const ::testing::TestParamInfo<PadCase>& i) {
                           return "pads" + std::to_string(i.param.pads) + "_difficulty" +
                                  std::to_string(i.param.difficulty);
                         });

// The line: counted, the restore point at the block, steering paused to re-base, the row sinking
// about 63 % of its 32 units in the first second and then the update off for good. Crossing the
// line again in the same attempt counts nothing.
TEST_F(CheckpointBlockTest, LineCountsOnceMovesTheRestorePointAndSinksTheRow) {
  Build(4);
  const float rowY = RowY();
  Go();
  RunPast(BlockZ - 5.f);
  EXPECT_EQ(logic->checkpoints, 0);
  EXPECT_TRUE(Line().enabled());
  int frames = 0;
  while (Line().enabled() && frames++ < 60) Run(1);
  ASSERT_FALSE(Line().enabled());
  EXPECT_EQ(logic->checkpoints, 1);
  EXPECT_TRUE(block->doNotRestore);
  EXPECT_TRUE(block->goHideLine);
  EXPECT_EQ(MainPlayer::RestorePosition, Vec3(0.f, 0.f, BlockZ));
  EXPECT_EQ(player->restorePosition, Vec3(0.f, 0.f, BlockZ - 60.f));
  EXPECT_FALSE(control->enabled());  // paused for 0: steering comes back next frame
  EXPECT_FLOAT_EQ(block->targetPos, rowY - 32.f);
  Run(1);
  EXPECT_TRUE(control->enabled());
  Run(59);
  EXPECT_NEAR(rowY - RowY(), 32.f * 0.63f, 0.6f);
  Run(5);
  EXPECT_FALSE(block->enabled());
  const float sunk = RowY();
  Run(30);
  EXPECT_EQ(RowY(), sunk);
  EXPECT_EQ(world.Find("test/cp0/cp0_pads")->transform.position().z, BlockZ - 45.f);

  // Back before the line in the same attempt (no level reset): it stays passed.
  player->PreparePlayer();
  ASSERT_LT(player->currentPosition.z, BlockZ);
  Go();
  RunPast(BlockZ + 10.f);
  EXPECT_EQ(logic->checkpoints, 1);
  EXPECT_EQ(RowY(), sunk);
}

TEST_F(CheckpointBlockTest, ChaseLevelsHaveNoApproachSoTheFirstZoneIsTheLine) {
  Build(4, 0, true);
  EXPECT_FALSE(Approach().enabled());
  EXPECT_TRUE(Line().enabled());
  Go();
  RunPast(BlockZ + 5.f);
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(world.haptics().count(HapticPulse::HeavyImpact), 0);
  EXPECT_EQ(logic->checkpoints, 1);
  EXPECT_FALSE(Line().enabled());
}

// The runner clears the approach zone in the air: the line still counts, and the pads behind
// the runner stay down.
TEST_F(CheckpointBlockTest, TheLineCountsAlsoWhenTheApproachZoneWasMissed) {
  Build(4);
  Approach().SetCenter(Vec3(0.f, 40.f, -80.f));
  Go();
  RunPast(BlockZ + 5.f);
  EXPECT_EQ(logic->checkpoints, 1);
  EXPECT_TRUE(Lit().empty());
  EXPECT_FALSE(Approach().enabled());
}

// Launched from the row of pads as a lit pad does, the runner flies over the line's zone (top at
// y 7): the line counts as it passes the line's z, with the restore point moved, and counts once.
TEST_F(CheckpointBlockTest, ALaunchedRunnerPassingOverTheLineCountsIt) {
  const std::string path = ::testing::TempDir() + "checkpoint_over_line.jsonl";
  ASSERT_TRUE(world.trace.Open(path));
  Build(4);
  Go();
  RunPast(BlockZ - 46.f);
  player->PlayerJump(2.f);
  // The line counts at a physics step, on the pose the step before left.
  float yAtCount = 0.f;
  for (int i = 0; i < 120 && Line().enabled(); ++i) {
    yAtCount = player->PlayerTransform()->position().y;
    Run(1);
  }
  EXPECT_GT(yAtCount, 7.f) << "over the zone, not through it";
  EXPECT_EQ(logic->checkpoints, 1);
  EXPECT_EQ(MainPlayer::RestorePosition, Vec3(0.f, 0.f, BlockZ));
  EXPECT_EQ(player->restorePosition, Vec3(0.f, 0.f, BlockZ - 60.f));
  EXPECT_TRUE(block->goHideLine);
  RunPast(BlockZ + 60.f);
  EXPECT_EQ(logic->checkpoints, 1);
  world.trace.Close();

  std::ifstream in(path);
  int passed = 0;
  for (std::string line; std::getline(in, line);) {
    const auto j = nlohmann::json::parse(line);
    if (j["event"] != "checkpoint_passed") continue;
    ++passed;
    EXPECT_EQ(j["checkpoints"], 1);
    EXPECT_FLOAT_EQ(j["line_z"].get<float>(), BlockZ);
    // Numbers are written to four digits; a frame may hold two steps of 1 along the run.
    EXPECT_NEAR(j["y"].get<float>(), yAtCount, 0.01f);
    EXPECT_GE(j["z"].get<float>(), BlockZ);
    EXPECT_LE(j["z"].get<float>(), BlockZ + 2.f);
    EXPECT_NEAR(j["x"].get<float>(), 0.f, 0.01f);
  }
  EXPECT_EQ(passed, 1);
}

// Launched over the line and, a few physics steps on, into a solid obstacle: at every frame rate
// the line counts before the tackle, so the restart comes from the block. A slow frame runs
// several steps; a line looked for once a frame was looked for only after the tackle.
class CheckpointFrameRateTest : public CheckpointBlockTest, public ::testing::WithParamInterface<int> {};

TEST_P(CheckpointFrameRateTest, ALineFlownOverCountsBeforeATackleAStepLater) {
  Build(4);
  Go();
  RunPast(BlockZ - 46.f);
  player->PlayerJump(2.f);
  RunPast(BlockZ - 1.5f);
  ASSERT_TRUE(Line().enabled());
  ASSERT_GT(player->currentPosition.y, 7.f) << "over the line's zone";
  GameObject& wall = Block("wall", Vec3(0.f, player->currentPosition.y, BlockZ + 4.f), Vec3(44.f, 20.f, 2.f));
  wall.tag = "block";
  wall.GetComponent<BoxCollider>()->SetTrigger(true);
  Run(1, 1.f / float(GetParam()));
  Run(6);
  EXPECT_TRUE(player->isKicked);
  EXPECT_EQ(logic->checkpoints, 1);
  EXPECT_EQ(MainPlayer::RestorePosition, Vec3(0.f, 0.f, BlockZ));
}

INSTANTIATE_TEST_SUITE_P(Frames, CheckpointFrameRateTest, ::testing::Values(60, 20, 10),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "fps"; });

// A fail before the block: defenders, pads and zones all back, the approach zone where the
// difficulty after the fail puts it.
TEST_F(CheckpointBlockTest, RestartFromBehindABlockReArmsAllOfIt) {
  Build(4, 2);
  ASSERT_EQ(block->gameEnemies.size(), 2u);
  GameEnemy& guard = *block->gameEnemies[0];
  ASSERT_NE(guard.rend_body, nullptr);
  const Vec3 guardAt = guard.transform().position();
  Go();
  RunPast(BlockZ - 40.f);
  ASSERT_EQ(Lit().size(), 1u);
  guard.KickEnemy(false, false, false);
  guard.transform().SetPosition(guardAt + Vec3(3.f, 0.f, 4.f));
  Run(30);
  ASSERT_TRUE(guard.isRagdoll);

  data->difficulty = 1;  // dropped after the fail
  Restart();
  EXPECT_EQ(player->currentPosition, Vec3(0.f, 0.f, -60.f));
  EXPECT_TRUE(Lit().empty());
  EXPECT_TRUE(Approach().enabled());
  EXPECT_TRUE(Line().enabled());
  EXPECT_EQ(Approach().center().z, StaticValues::DiffCheckpointDistance[1]);
  for (GameEnemy* e : block->gameEnemies) {
    EXPECT_FALSE(e->isKicked);
    EXPECT_FALSE(e->isRagdoll);
    EXPECT_FALSE(e->hideEnemy);
    EXPECT_TRUE(e->col->enabled());
    EXPECT_TRUE(e->rend_body->enabled());
  }
  EXPECT_EQ(guard.transform().position(), guardAt);
  EXPECT_TRUE(world.Find("test/cp0/cp0_marker")->activeSelf());
}

// A fail after the block: the restart is 60 before it; the hook at its line reaches the block,
// which only keeps its defenders out of sight; its zones stay off and its row down.
TEST_F(CheckpointBlockTest, RestartFromAPassedBlockKeepsItsDefendersAway) {
  Build(4);
  Go();
  RunPast(BlockZ + 20.f);
  ASSERT_EQ(logic->checkpoints, 1);
  Run(90);
  const float sunk = RowY();

  Restart();
  EXPECT_EQ(player->currentPosition, Vec3(0.f, 0.f, BlockZ - 60.f));
  for (GameEnemy* e : block->gameEnemies) {
    EXPECT_TRUE(e->hideEnemy);
    EXPECT_FALSE(e->col->enabled());
    EXPECT_FALSE(e->rend_body->enabled());
  }
  EXPECT_FALSE(Approach().enabled());
  EXPECT_FALSE(Line().enabled());
  EXPECT_FALSE(block->enabled());
  EXPECT_EQ(RowY(), sunk);
  Go();
  RunPast(BlockZ + 10.f);
  EXPECT_EQ(logic->checkpoints, 1);
  for (GameEnemy* e : block->gameEnemies) EXPECT_FALSE(e->rend_body->enabled());
}
