// The level's reset hooks and the level-wide operations: hooks bound at build time and run only
// more than 59 units ahead of the restart, the pieces a level collects (the last block's marker
// off even when every block is inactive), and on a shipped level the defenders skinned by the
// reset and knocked down when the run stops.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "flow/LevelInfo.h"
#include "flow/LevelManager.h"
#include "level/GameEnemy.h"
#include "level/ItemCoin.h"
#include "level/ObjectReset.h"
#include "meta/SkinsMenu.h"
#include "run/IngameLogic.h"
#include "runner/CheckpointBlock.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "state/GameData.h"
#include "state/StaticValues.h"
#include "tests/flow/GameWorld.h"
#include "tests/flow/LevelJson.h"

using namespace flowtest;
using namespace leveljson;

namespace {

struct Switch : Component {
  int taps = 0;
  int shown = -1;
  void Tap() { ++taps; }
  void Show(bool value) { shown = value; }
  EZ_OPS(Switch, EZ_OP(Tap))
  EZ_BOOL_OPS(Switch, EZ_BOOL_OP(Show))
};

LevelManager& LM() { return *LevelManager::Instance; }

}  // namespace

TEST(ObjectReset, RunsItsBoundOperationsOnlyWhenThePositionLiesBeforeIt) {
  World w;
  w.BeginBuild();
  GameObject& target = w.CreateObject("target");
  target.AddComponent<BoxCollider>();  // the first component offers nothing: the next one is bound
  Switch& s = target.AddComponent<Switch>();
  GameObject& hookObject = w.CreateObject("hook");
  hookObject.transform.SetPosition(Vec3(4.f, 0.f, 100.f));
  ObjectReset& hook = hookObject.AddComponent<ObjectReset>();
  w.EndBuild();
  EXPECT_EQ(hook.init_pos, 100.f);

  EXPECT_TRUE(hook.Bind(target, "Tap", std::nullopt));
  EXPECT_TRUE(hook.Bind(target, "Show", false));
  EXPECT_FALSE(hook.Bind(target, "Show", std::nullopt));  // a bool operation needs its value
  EXPECT_FALSE(hook.Bind(target, "Tap", true));
  EXPECT_FALSE(hook.Bind(target, "Nope", std::nullopt));
  ASSERT_EQ(hook.objEvent.size(), 2u);

  struct Case {
    float pos;
    int taps;
  } cases[] = {{100.f, 0}, {100.5f, 0}, {99.99f, 1}, {-60.f, 2}};
  for (const Case& c : cases) {
    hook.ResetObject(c.pos);
    EXPECT_EQ(s.taps, c.taps) << "at " << c.pos;
  }
  EXPECT_EQ(s.shown, 0);
}

// Bindings resolve against the objects of the level; those naming objects the game does not
// build (here a coin inside a kind it skips with its subtree) are dropped at build with one
// warning, and a reset meets only what was bound.
TEST(ObjectReset, LevelHooksBindToTheLevelsObjectsAndDropTheUnbuilt) {
  LogCapture log;
  World w;
  w.CreateObject("Skins").AddComponent<SkinsMenu>();  // the coins take their sparkle from it
  json skipped = Obj("SkyLantern", "deco0", {0, 0, 20});
  skipped["children"] = json::array({Obj("ItemCoin", "coin1", {0, 1, 0})});
  GameObject* root =
      leveljson::Build(w, Level({Hook("reset0", 0.f,
                                      {Bind("coin0", "ResetCoin"), Bind("cp0", "RefreshBlocks"),
                                       Bind("cp0", "CheckpointStatus", false), Bind("coin1", "ResetCoin")}),
                                 Obj("ItemCoin", "coin0", {0, 1, 10}), skipped,
                                 Checkpoint("cp0", 150.f, 2, 0), Checkpoint("cp1", 300.f, 2, 0),
                                 Obj("FinishPos", "finish", {0, 0, 400})}));
  ASSERT_NE(root, nullptr);
  // The binding to the coin below the unknown kind goes with it, before the hooks are bound.
  EXPECT_EQ(log.Count("unknown object kind 'SkyLantern' skipped"), 1);
  EXPECT_EQ(log.Count("reset bindings left out"), 0);
  ObjectReset* hook = w.Find("test/reset0")->GetComponent<ObjectReset>();
  ASSERT_EQ(hook->objEvent.size(), 3u);
  CheckpointBlock* block = w.Find("test/cp0")->GetComponent<CheckpointBlock>();
  EXPECT_EQ(hook->objEvent[0].target, w.Find("test/coin0")->GetComponent<ItemCoin>());
  EXPECT_EQ(hook->objEvent[1].target, block);
  EXPECT_EQ(hook->objEvent[2].target, block);
  GameObject* marker = block->objCheckpoint;
  ASSERT_TRUE(marker->activeSelf());
  GameData& data = w.CreateObject("Game").AddComponent<GameData>();
  data.difficulty = 3;
  hook->ResetObject(-1.f);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(block->col_triggers[0]->center().z, StaticValues::DiffCheckpointDistance[3]);
}

// Two blocks, either both inactive or the first active, with defenders and hooks, some inactive:
// checkpoints are collected whatever their state, defenders and hooks only when active, and the
// last block's marker is off in both cases.
TEST(LevelInfo, CollectsItsPiecesAndHidesTheLastBlocksMarker) {
  for (const bool firstActive : {false, true}) {
    SCOPED_TRACE(firstActive ? "first block active" : "all blocks inactive");
    World w;
    w.CreateObject("Skins").AddComponent<SkinsMenu>();  // the defenders dress from it
    json cp0 = Checkpoint("cp0", 150.f, 2, 2);
    cp0["active"] = firstActive;
    json cp1 = Checkpoint("cp1", 300.f, 2, 3);
    cp1["active"] = false;
    json idle = Hook("reset1", 150.f, {Bind("cp0", "RefreshBlocks")});
    idle["active"] = false;
    GameObject* root = leveljson::Build(w, Level({Hook("reset0", 0.f, {Bind("cp0", "RefreshBlocks")}), cp0,
                                                  idle, cp1, Obj("FinishPos", "finish", {0, 0, 400})}));
    ASSERT_NE(root, nullptr);
    LevelInfo& info = *root->GetComponent<LevelInfo>();
    info.PrepareLevelData();
    ASSERT_EQ(info.lvlCheckpoints.size(), 2u);
    EXPECT_EQ(info.lvlCheckpoints[1]->gameObject().name, "cp1");
    EXPECT_EQ(info.lvlEnemies.size(), firstActive ? 2u : 0u);
    EXPECT_EQ(info.lvlObjects.size(), 1u);
    EXPECT_FALSE(info.lvlCheckpoints[1]->objCheckpoint->activeSelf());
    EXPECT_TRUE(info.lvlCheckpoints[0]->objCheckpoint->activeSelf());
  }
}

// The runner restarts at -60, so the hooks lying up to 59 ahead (z -1) stay, those beyond reset.
TEST(LevelInfo, RefreshLeavesTheObjectsUpTo59AheadOfTheRunnerAlone) {
  GameWorld gw;
  gw.LoadGameScene();
  GameObject* root = leveljson::Build(
      *gw.world,
      Level({Hook("at59", -1.f, {Bind("cp0", "CheckpointStatus", false)}),
             Hook("beyond59", -0.9f, {Bind("cp1", "CheckpointStatus", false)}),
             Hook("behind", -30.f, {Bind("cp2", "CheckpointStatus", false)}), Checkpoint("cp0", 150.f, 2, 0),
             Checkpoint("cp1", 300.f, 2, 0), Checkpoint("cp2", 450.f, 2, 0), Checkpoint("cp3", 600.f, 2, 0),
             Obj("FinishPos", "finish", {0, 0, 700})}));
  ASSERT_NE(root, nullptr);
  LevelInfo& info = *root->GetComponent<LevelInfo>();
  info.PrepareLevelData();
  info.RerfeshLevel();
  EXPECT_EQ(MainPlayer::player()->transform().position().z, -60.f);
  EXPECT_TRUE(info.lvlCheckpoints[0]->objCheckpoint->activeSelf());
  EXPECT_FALSE(info.lvlCheckpoints[1]->objCheckpoint->activeSelf());
  EXPECT_TRUE(info.lvlCheckpoints[2]->objCheckpoint->activeSelf());
}

// The first shipped level as the flow loads it: every block, defender and hook collected, the
// blocks armed by the reset at the first difficulty's distance with only the last marker off,
// every defender given its body; stopping the level knocks each down once, without score.
TEST(LevelInfo, ShippedLevelIsArmedSkinnedAndStoppedWhole) {
  GameWorld gw;
  gw.LoadGameScene();
  GameData::data->cur_season_lvl_id = 0;
  LM().PrepareSeason();
  gw.Run(0.2f);
  ASSERT_NE(LM().level_cur, nullptr);
  LevelInfo& info = *LM().level_cur;
  ASSERT_EQ(info.lvlCheckpoints.size(), 2u);
  // Two guards at each block, and the first level's one lane defender, below the first block
  // (its danger, tuned toward the target curve, holds no more).
  ASSERT_EQ(info.lvlEnemies.size(), 5u);
  EXPECT_EQ(info.lvlObjects.size(), 3u);
  const size_t defenders[] = {3u, 2u};
  for (size_t i = 0; i < info.lvlCheckpoints.size(); ++i) {
    const CheckpointBlock* b = info.lvlCheckpoints[i];
    EXPECT_TRUE(b->col_triggers[0]->enabled());
    EXPECT_TRUE(b->col_triggers[1]->enabled());
    EXPECT_EQ(b->col_triggers[0]->center().z, StaticValues::DiffCheckpointDistance[0]);
    EXPECT_EQ(b->gameEnemies.size(), defenders[i]);
  }
  EXPECT_TRUE(info.lvlCheckpoints[0]->objCheckpoint->activeInHierarchy());
  EXPECT_FALSE(info.lvlCheckpoints[1]->objCheckpoint->activeInHierarchy());
  for (GameEnemy* e : info.lvlEnemies) {
    ASSERT_NE(e->rend_body, nullptr) << e->gameObject().name;
    EXPECT_TRUE(e->rend_body->enabled());
    EXPECT_FALSE(e->isKicked);
  }
  const int kicks = IngameLogic::Instance->kicks_count;
  LM().StopLevel();
  for (GameEnemy* e : info.lvlEnemies) EXPECT_TRUE(e->isKicked) << e->gameObject().name;
  EXPECT_EQ(IngameLogic::Instance->kicks_count, kicks);
  // A new attempt brings them back.
  LM().LevelReset();
  for (GameEnemy* e : info.lvlEnemies) EXPECT_FALSE(e->isKicked) << e->gameObject().name;
}
