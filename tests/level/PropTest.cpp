// Props and level utilities built as levels build them, in the runner's world with its camera:
// a prop pushed by a body tagged "push", frozen while out of view, and flung by the runner; one splash for two bodies
// entering the water together; the edition switch both ways; a hide switch through a reset hook.
#include "engine/physics/RigidBody.h"
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Services.h"
#include "level/BonusCube.h"
#include "level/ChineseVisibility.h"
#include "level/ObjectReset.h"
#include "level/WaterSplash.h"
#include "tests/flow/LevelJson.h"
#include "tests/runner/RunnerFixture.h"

using leveljson::json;
using leveljson::Obj;

class PropTest : public RunnerFixture {
 protected:
  GameObject& Build(json objects) {
    root = leveljson::BuildLane(world, std::move(objects));
    return *root;
  }
  // Inactive objects included.
  GameObject& Find(const std::string& id) { return root->transform.Find(id)->gameObject(); }
  // A dynamic ball tagged "push" dropped from above onto at.
  RigidBody& DropPusher(const Vec3& at) {
    GameObject& o = world.CreateObject("Pusher");
    o.tag = "push";
    o.transform.SetPosition(at + Vec3(0.f, 4.f, 0.f));
    o.AddComponent<SphereCollider>().SetRadius(0.5f);
    return o.AddComponent<RigidBody>();
  }

  GameObject* root = nullptr;
};

// A crate in view is flung forwards and up by the pusher; one far out of view stays frozen
// (kinematic) under the same pusher, and moves not at all.
TEST_F(PropTest, CrateInViewIsPushedOneOutOfViewIsFrozen) {
  const Vec3 near(0.f, 1.25f, 25.f), far(0.f, 1.25f, 650.f);
  Build({Obj("BonusCube", "near", {near.x, near.y, near.z}, {{"color", "#c08040"}}),
         Obj("BonusCube", "far", {far.x, far.y, far.z}, {{"color", "#c08040"}})});
  RigidBody& nearBody = *Find("near").GetComponent<RigidBody>();
  RigidBody& farBody = *Find("far").GetComponent<RigidBody>();
  Run(2);
  EXPECT_FALSE(nearBody.isKinematic);
  EXPECT_TRUE(farBody.isKinematic);
  DropPusher(near);
  DropPusher(far);
  float fastest = 0.f;
  for (int i = 0; i < 90; ++i) {
    Run(1);
    fastest = std::max(fastest, nearBody.velocity().z);
  }
  EXPECT_GT(fastest, 30.f);
  EXPECT_GT(Find("near").transform.position().z, near.z + 10.f);
  EXPECT_EQ(Find("far").transform.position(), far);
}

// The runner running into a crate in its way sends it flying: the push throws it high up, which
// the runner's body shoving it along the ground never does.
TEST_F(PropTest, RunnerRunningIntoACrateFlingsIt) {
  const Vec3 at(0.f, 1.25f, 25.f);
  Build({Obj("BonusCube", "crate", {at.x, at.y, at.z}, {{"color", "#c08040"}})});
  RigidBody& crate = *Find("crate").GetComponent<RigidBody>();
  Run(2);
  ASSERT_FALSE(crate.isKinematic);
  control->PrepareSensetive();
  control->PauseInput(0.f);
  player->Begin();
  float highest = 0.f;
  for (int i = 0; i < 150; ++i) {
    Run(1);
    highest = std::max(highest, crate.position().y);
  }
  EXPECT_GT(highest, at.y + 8.f);
  EXPECT_GT(Find("crate").transform.position().z, at.z + 10.f);
}

// Two bodies entering within 0.1 s make one splash; one entering later makes a second.
TEST_F(PropTest, TwoEntriesWithinATenthOfASecondMakeOneSplash) {
  Build({Obj("WaterSplash", "water", {0, 0.05f, 30}, {{"color", "#3080ff80"}})});
  WaterSplash& water = *Find("water").GetComponent<WaterSplash>();
  Run(10);
  GameObject& a = world.CreateObject("A");
  a.transform.SetPosition(Vec3(1.f, 0.f, 30.f));
  GameObject& b = world.CreateObject("B");
  b.transform.SetPosition(Vec3(-1.f, 0.f, 30.f));
  Contact first, second;
  first.gameObject = &a;
  second.gameObject = &b;
  water.OnTriggerEnter(first);
  EXPECT_EQ(water.timer, 0.f);
  EXPECT_EQ(water.position, a.transform.position());
  Run(3);  // 0.05 s
  water.OnTriggerEnter(second);
  EXPECT_EQ(water.position, a.transform.position());
  Run(4);
  water.OnTriggerEnter(second);
  EXPECT_EQ(water.position, b.transform.position());
}

// Both editions: marked objects show only in the China edition, unmarked ones only outside it.
TEST_F(PropTest, EditionSwitchShowsEachSignInOneEditionOnly) {
  for (const bool china : {false, true}) {
    SCOPED_TRACE(china ? "China edition" : "other editions");
    world.services().chinaEdition = china;
    Build({Obj("ChineseVisibility", "cn", {0, 0, 30}, {{"shouldBeShown", true}}),
           Obj("ChineseVisibility", "world", {0, 0, 30}, {{"shouldBeShown", false}})});
    EXPECT_EQ(Find("cn").activeSelf(), china);
    EXPECT_EQ(Find("world").activeSelf(), !china);
    world.DestroyImmediate(*root);
  }
}

// A group of coins hidden by the content and shown by the reset hook's bound switch, with its
// value; hidden again through a second hook bound with false.
TEST_F(PropTest, HideSwitchFollowsTheValueItIsBoundWith) {
  json group = Obj("ObjectHide", "group", {0, 0, 100});
  group["active"] = false;
  group["children"] = {Obj("ItemCoin", "coin", {0, 1, 0})};
  using leveljson::Bind;
  using leveljson::Hook;
  Build({Hook("show", 100, {Bind("group", "ObjectStatus", true)}),
         Hook("hide", 100, {Bind("group", "ObjectStatus", false)}), group});
  GameObject& g = Find("group");
  EXPECT_FALSE(g.activeSelf());
  EXPECT_TRUE(Find("show").GetComponent<ObjectReset>()->ResetObject(0.f));
  EXPECT_TRUE(g.activeSelf());
  EXPECT_TRUE(g.transform.Find("coin")->gameObject().activeInHierarchy());
  EXPECT_TRUE(Find("hide").GetComponent<ObjectReset>()->ResetObject(0.f));
  EXPECT_FALSE(g.activeSelf());
}
