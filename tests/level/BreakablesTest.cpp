// Breakable and solid obstacles as levels build them, with the real physics and the scene's
// pools of bursts: what the runner's contact does, where the pieces come from and go back to,
// and which breaks a reset undoes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "level/Break.h"
#include "level/BreakManager.h"
#include "level/ObjectBreak.h"
#include "run/IngameFail.h"
#include "tests/level/LaneFixture.h"

namespace {

using leveljson::json;
using leveljson::Obj;

// Places obstacles through level JSON in a lane and checks both ways they break: by the runner's
// contact in the physics, and by calling BreakObject directly. An obstacle keeps its own state in
// isBreak, its renderers and its collider, while the flying pieces belong to bursts that
// BreakManager holds in one pool per break_id and hands out in turn. A reset goes through
// RestoreObjectBreak and leaves the runner's own breaks as they are.
json BlockJson(const std::string& id, float x, float z, int breakId, json extra = json::object()) {
  json b = Obj("ObjectBreak", id, {x, 1.5f, z}, {{"break_id", breakId}, {"mesh", "box"}, {"color", "#b5804a"}});
  b["scale"] = {4, 3, 3};
  for (auto& [k, v] : extra.items()) b[k] = v;
  return b;
}

class BreakablesTest : public LaneFixture {
 protected:
  ObjectBreak& Breakable(const std::string& id, float x, float z, int breakId, json extra = json::object()) {
    GameObject* root = Place(json::array({BlockJson(id, x, z, breakId, extra)}));
    return *Named(*root, id.c_str()).GetComponent<ObjectBreak>();
  }
  static bool Shown(const ObjectBreak& b) { return b.rends[0]->enabled(); }
  // Returns the live pool by reference, indexed by break_id; -1, the solid kind, has no pool and
  // must not be passed.
  const std::vector<Break*>& Pool(int kind) const { return BreakManager::Instance->breaks[size_t(kind)].part; }
  // Piece 1 stands for the whole burst: visible and moved by physics. Index 0 is left out, as in
  // Parked.
  static bool Flying(const Break& burst) {
    return burst.enabled() && burst.rend[1]->enabled() && !burst.rbs[1]->isKinematic;
  }
  // Parked means ready for reuse: from index 1 on, the pieces are hidden, kinematic and back at
  // their starting offsets, and the burst is switched off at the reset position. Pieces shrink at
  // the end of their flight, so their scale has to be back at 1 as well.
  static bool Parked(const Break& burst) {
    for (size_t i = 1; i < burst.transforms.size(); ++i)
      if (burst.rend[i]->enabled() || !burst.rbs[i]->isKinematic || burst.transforms[i]->localScale() != Vec3(1.f) ||
          burst.transforms[i]->localPosition() != burst.init_pos[i])
        return false;
    return !burst.enabled() && burst.transform().position() == StaticValues::ResetBreak;
  }
};

TEST_F(BreakablesTest, TheRunnerBreaksWhatBreaksAndLosesAHeartUnlessProtectedWhileSolidBlocksEndTheAttempt) {
  struct Case {
    int break_id;
    bool shielded;
    int hearts;
    bool damaged;  // slowed
    float speed;
    bool tackled, broken;
  };
  // A shield helps only against a breakable block: 3 hearts and full speed stay with it, 2 hearts
  // and speed 35 without. A solid block, break_id -1, costs a heart and tackles the runner either
  // way. The speeds in the two solid rows are not compared.
  const Case cases[] = {
      {0, false, 2, true, 35.f, false, true},
      {2, true, 3, false, 50.f, false, true},
      {-1, false, 2, false, 50.f, true, false},
      {-1, true, 2, false, 50.f, true, false},
  };
  float x = -15.f;
  for (const Case& c : cases) {
    SCOPED_TRACE("break_id " + std::to_string(c.break_id) + (c.shielded ? " shielded" : ""));
    // Gives x = -8, -1, 6 and 13. Blocks are scaled 4 wide, so with 7 between centres those left
    // from earlier cases stay apart from the current one.
    x += 7.f;
    ObjectBreak& block = Breakable("block" + std::to_string(int(x)), x, 20.f, c.break_id);
    BeginAt(x);
    GameObject& shield = world.CreateObject("Shield");
    if (c.shielded) player->PickShield(&shield.transform);
    ASSERT_TRUE(RunUntil([&] { return IngameLogic::Instance->hit_count > 0 || block.isBreak; }, 2.f));
    EXPECT_EQ(IngameLogic::Instance->heart_count, c.hearts);
    EXPECT_EQ(player->isDamaged, c.damaged);
    EXPECT_EQ(player->isKicked, c.tackled);
    if (!c.tackled) {
      EXPECT_EQ(player->currentSpeed, c.speed);
    }
    EXPECT_EQ(block.isBreak, c.broken);
    EXPECT_EQ(Shown(block), !c.broken);
    EXPECT_EQ(block.col->enabled(), !c.broken);
    EXPECT_EQ(block.doNotRestore, c.broken) << "the runner's break survives resets";
    player->DropShield();
    // Cancels pending calls so that a fail scheduled in this case cannot fire during the next.
    IngameFail::Instance->CancelInvoke();
  }
}

TEST_F(BreakablesTest, BurstsComeFromTheKindsPoolInTurnAndParkAgainWithoutCreatingAnything) {
  const std::vector<Break*>& pool = Pool(1);
  ASSERT_EQ(pool.size(), 3u);
  for (const Break* burst : pool) ASSERT_TRUE(Parked(*burst));
  std::vector<ObjectBreak*> blocks;
  // One block more than the pool has bursts, so the last break must reuse one.
  for (int i = 0; i < 4; ++i) blocks.push_back(&Breakable("b" + std::to_string(i), -12.f + 8.f * float(i), 300.f, 1));
  Run(1);
  const size_t objects = world.objectCount();
  const std::vector<Break*> before = pool;
  for (int i = 0; i < 3; ++i) {
    blocks[size_t(i)]->BreakObject(false);
    // breakID holds the slot to use next: 1, 2, then back to 0.
    EXPECT_EQ(BreakManager::Instance->breakID[1], (i + 1) % 3);
    EXPECT_TRUE(Flying(*pool[size_t(i)])) << i;
    EXPECT_EQ(pool[size_t(i)]->transform().position(), blocks[size_t(i)]->transform().position());
  }
  Run(10);
  // The fourth break restarts the oldest burst at its own place.
  blocks[3]->BreakObject(false);
  const double lastBreak = world.time.time;
  EXPECT_EQ(pool[0]->transform().position(), blocks[3]->transform().position());
  EXPECT_EQ(pool[0]->timer, 0.f);
  // Only the reused burst starts over; the second keeps running on its own clock.
  EXPECT_GT(pool[1]->timer, 0.1f);
  Run(2);
  // Pieces fly forward and are thrown down.
  for (size_t i = 1; i < pool[0]->transforms.size(); ++i) {
    EXPECT_GT(pool[0]->rbs[i]->velocity().z, 25.f) << i;
  }
  EXPECT_TRUE(RunUntil([&] { return Parked(*pool[0]) && Parked(*pool[1]) && Parked(*pool[2]); }, 1.6f));
  // Timed from the fourth break, since the burst it restarted is the last to finish.
  EXPECT_GT(world.time.time - lastBreak, 0.75) << "they fly 0.75 s before they shrink";
  EXPECT_EQ(world.objectCount(), objects) << "no piece was created or destroyed";
  EXPECT_EQ(pool, before);
}

TEST_F(BreakablesTest, AResetBringsBackWhatATeammateBrokeButNotWhatTheRunnerBrokeOrWhatIsSolid) {
  GameObject* root = Place(json::array({
      Obj("MeshRenderer", "sign", {0, 5, 100}, {{"mesh", "plane"}, {"color", "#ffffff"}}),
      BlockJson("teammate", -8.f, 100.f, 0, {{"rends_additional", {"sign"}}}),
      BlockJson("runner", 0.f, 100.f, 0),
      BlockJson("solid", 8.f, 100.f, -1),
  }));
  ObjectBreak& byTeammate = *Named(*root, "teammate").GetComponent<ObjectBreak>();
  ObjectBreak& byRunner = *Named(*root, "runner").GetComponent<ObjectBreak>();
  ObjectBreak& solid = *Named(*root, "solid").GetComponent<ObjectBreak>();
  MeshRenderer& sign = *Named(*root, "sign").GetComponent<MeshRenderer>();
  ASSERT_EQ(byTeammate.rends_additional, std::vector<MeshRenderer*>{&sign});
  // The argument tells whose break it is: true marks the runner's own, which the reset later
  // leaves in place, and false one that can be undone.
  byTeammate.BreakObject(false);
  byRunner.BreakObject(true);
  solid.BreakObject(false);
  EXPECT_FALSE(sign.enabled()) << "extra renderers go with the obstacle";
  EXPECT_TRUE(Shown(solid));
  EXPECT_FALSE(solid.isBreak);
  // Moved away first, so the reset has to bring back the position along with the renderers and
  // collider.
  byTeammate.transform().SetPosition(Vec3(3.f, 9.f, 120.f));
  // Called by name, as the bindings of a reset hook name their operations.
  for (ObjectBreak* b : {&byTeammate, &byRunner, &solid}) b->CallOp("RestoreObjectBreak");
  EXPECT_FALSE(byTeammate.isBreak);
  EXPECT_TRUE(Shown(byTeammate));
  EXPECT_TRUE(sign.enabled());
  EXPECT_TRUE(byTeammate.col->enabled());
  EXPECT_EQ(byTeammate.transform().position(), Vec3(-8.f, 1.5f, 100.f));
  EXPECT_TRUE(byRunner.isBreak);
  EXPECT_FALSE(Shown(byRunner));
  EXPECT_FALSE(byRunner.col->enabled());
}

}  // namespace
