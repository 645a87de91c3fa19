// Pickups built as levels build them, taken by the real runner running through them: what each
// one passes on, that it is taken once, its drop and its reset; keys held at most three; only
// the runner takes coins and keys, not a defender's sensing sphere over them; jump pads and
// zones launching the runner.
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "level/FlyTrigger.h"
#include "level/ItemCoin.h"
#include "level/ItemJump.h"
#include "level/GameEnemy.h"
#include "level/ItemKey.h"
#include "level/ObjectReset.h"
#include "level/ShieldTrigger.h"
#include "run/IngameLogic.h"
#include "tests/flow/LevelJson.h"
#include "tests/runner/RunnerFixture.h"

using leveljson::json;
using leveljson::Hook;
using leveljson::Obj;

class PickupTest : public RunnerFixture {
 protected:
  static constexpr float PickupZ = 20.f;

  GameObject& Build(json objects) {
    root = leveljson::BuildLane(world, std::move(objects));
    return *root;
  }
  GameObject& Find(const std::string& id) { return *world.Find("test/" + id); }
  // Runs the runner straight down the lane until it is past z.
  void RunPast(float z) {
    Go();
    RunUntil([&] { return player->currentPosition.z > z; }, 6.f);
  }
  IngameLogic& logic() { return *IngameLogic::Instance; }

  GameObject* root = nullptr;
};

// The shield and the balloon: held once taken, shrinking away where the runner lets go of them,
// staying at zero scale under their own parent, and waiting again after the reset.
TEST_F(PickupTest, ShieldAndBalloonAreHeldDroppedAndBackOnReset) {
  struct Case {
    const char* kind;
    json extra;
  } cases[] = {{"ShieldTrigger", json::object()}, {"FlyTrigger", {{"fly_time", 5}, {"fly_power", 0.4}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    json group = Obj("Transform", "group", {0, 0, 0});
    group["children"] = {Obj(c.kind, "item", {0, 1.5f, PickupZ}, c.extra)};
    GameObject& item = (Build({group}), Find("group/item"));
    const bool shield = std::string(c.kind) == "ShieldTrigger";
    CarriedItem* carried = shield ? static_cast<CarriedItem*>(item.GetComponent<ShieldTrigger>())
                                  : static_cast<CarriedItem*>(item.GetComponent<FlyTrigger>());
    ASSERT_NE(carried, nullptr);
    if (shield) {
      EXPECT_FALSE(item.GetComponent<ShieldTrigger>()->rend->enabled());
    }
    EXPECT_TRUE(carried->prt->isPlaying());

    RunPast(PickupZ + 2.f);
    EXPECT_EQ(shield ? player->hasShield : player->isFly, true);
    EXPECT_NE(item.transform.parent(), carried->parentTransform);
    EXPECT_FALSE(carried->col->enabled());
    EXPECT_FALSE(carried->prt->isEmitting());
    if (shield) {
      EXPECT_TRUE(item.GetComponent<ShieldTrigger>()->rend->enabled());
      EXPECT_EQ(logic().shields_count, 1);
      player->DropShield();
    } else {
      EXPECT_EQ(logic().flies_count, 1);
      player->DropFly();
    }
    EXPECT_TRUE(carried->isDrop);
    Run(60);
    EXPECT_EQ(item.transform.localScale(), Vec3(0.f));
    EXPECT_EQ(item.transform.parent(), carried->parentTransform);
    EXPECT_FALSE(carried->enabled());

    if (shield)
      item.GetComponent<ShieldTrigger>()->ResetShield();
    else
      item.GetComponent<FlyTrigger>()->ResetFly();
    EXPECT_FALSE(carried->isDrop);
    EXPECT_EQ(item.transform.localScale(), Vec3(1.f));
    EXPECT_EQ(item.transform.position(), Vec3(0.f, 1.5f, PickupZ));
    EXPECT_TRUE(carried->col->enabled());
    EXPECT_TRUE(carried->prt->isEmitting());
    if (shield) {
      EXPECT_FALSE(item.GetComponent<ShieldTrigger>()->rend->enabled());
    }
    world.DestroyImmediate(*root);
    player->PreparePlayer();
  }
}

// Coins in a row, one in reach of the runner: counted once however often it is entered, its
// model hidden; the reset shows it and arms it again.
TEST_F(PickupTest, CoinCountedOnceAndBackOnReset) {
  Build({Obj("ItemCoin", "coin", {0, 1, PickupZ}), Obj("ItemCoin", "aside", {15, 1, PickupZ})});
  ItemCoin& coin = *Find("coin").GetComponent<ItemCoin>();
  ItemCoin& aside = *Find("aside").GetComponent<ItemCoin>();
  RunPast(PickupZ + 2.f);
  EXPECT_EQ(logic().coins_count, 1);
  EXPECT_FALSE(coin.col->enabled());
  EXPECT_FALSE(coin.rend->enabled());
  EXPECT_FALSE(coin.prt->isEmitting());
  EXPECT_EQ(coin.prtPos, Vec3(0.f, 3.f, PickupZ));
  EXPECT_TRUE(aside.col->enabled());
  Contact again;
  again.gameObject = &player->PlayerTransform()->gameObject();
  coin.OnTriggerEnter(again);
  EXPECT_EQ(logic().coins_count, 1);

  coin.ResetCoin();
  EXPECT_TRUE(coin.col->enabled());
  EXPECT_TRUE(coin.rend->enabled());
  EXPECT_TRUE(coin.prt->isEmitting());
}

// Keys from 0 and from 3 held: the count goes up to at most 3, and a taken key stays taken.
TEST_F(PickupTest, KeysAreHeldUpToThree) {
  for (const int held : {0, 2, 3}) {
    SCOPED_TRACE(held);
    data->keys = held;
    Build({Obj("ItemKey", "key", {0, 1, PickupZ})});
    ItemKey& key = *Find("key").GetComponent<ItemKey>();
    RunPast(PickupZ + 2.f);
    EXPECT_EQ(data->keys, std::min(held + 1, ItemKey::MaxKeys));
    EXPECT_FALSE(key.col->enabled());
    EXPECT_FALSE(key.rend->enabled());
    world.DestroyImmediate(*root);
    player->PreparePlayer();
  }
}

// A defender's sensing sphere covers two coins and a key from the level's load on: nothing is
// credited before the run; the runner takes the coin in its way once; a restore that prepares
// the defender again (its sphere back on) and re-arms the coin lying ahead pays nothing for the
// untouched coin and nothing again for the taken one behind the restore point.
TEST_F(PickupTest, OnlyTheRunnerTakesCoinsAndKeysOncePerArming) {
  data->keys = 0;
  Build({Obj("GameEnemy", "guard", {0, 0, 150}, {{"tag", "enm"}, {"type", "run"}}),
         Obj("ItemCoin", "coin", {0, 1, PickupZ}), Obj("ItemCoin", "aside", {15, 1, 100}),
         Obj("ItemKey", "key", {15, 1, 40}), Hook("behind", PickupZ, {leveljson::Bind("coin", "ResetCoin")}),
         Hook("ahead", 100, {leveljson::Bind("aside", "ResetCoin")})});
  GameEnemy& guard = *Find("guard").GetComponent<GameEnemy>();
  ItemCoin& coin = *Find("coin").GetComponent<ItemCoin>();
  ItemCoin& aside = *Find("aside").GetComponent<ItemCoin>();
  ItemKey& key = *Find("key").GetComponent<ItemKey>();
  guard.PrepareEnemy();
  Run(10);
  EXPECT_EQ(logic().coins_count, 0);
  EXPECT_EQ(data->keys, 0);
  EXPECT_TRUE(coin.col->enabled());
  EXPECT_TRUE(aside.col->enabled());
  EXPECT_TRUE(key.col->enabled());

  RunPast(PickupZ + 2.f);
  EXPECT_EQ(logic().coins_count, 1);
  EXPECT_FALSE(coin.col->enabled());

  // The restart 59 short of 50: the hook at 100 fires, the one at the taken coin does not.
  guard.PrepareEnemy();
  Find("behind").GetComponent<ObjectReset>()->ResetObject(50.f);
  Find("ahead").GetComponent<ObjectReset>()->ResetObject(50.f);
  Run(10);
  EXPECT_EQ(logic().coins_count, 1);
  EXPECT_EQ(data->keys, 0);
  EXPECT_TRUE(aside.col->enabled());
  EXPECT_FALSE(coin.col->enabled());
}

// A lit pad launches the runner, an unlit one (its zone off) lets it run on; a standalone zone
// always launches. Lit pads show their arrows and the lit material, and swing up to -32 degrees.
TEST_F(PickupTest, LitPadsAndZonesLaunchTheRunner) {
  struct Case {
    const char* name;
    bool pad, lit;
    bool jumps;
  } cases[] = {{"lit pad", true, true, true}, {"unlit pad", true, false, false}, {"zone", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json zone = Obj("JumpTrigger", c.pad ? "zone" : "ramp", {0, c.pad ? 1.f : 0.f, c.pad ? 0.f : PickupZ},
                    {{"jumpForce", 2}, {"radius", 3}});
    json piece = zone;
    if (c.pad) {
      piece = Obj("ItemJump", "pad", {0, 0, PickupZ});
      piece["children"] = {zone};
    }
    Build({piece});
    if (c.pad) {
      ItemJump& pad = *Find("pad").GetComponent<ItemJump>();
      ASSERT_EQ(pad.rends.size(), 2u);
      EXPECT_FALSE(pad.rends[1]->enabled());
      if (c.lit) pad.ShowJump();
      EXPECT_EQ(pad.rends[1]->enabled(), c.lit);
      EXPECT_EQ(pad.rends[0]->sharedMaterial(), (c.lit ? pad.mat_activeJump : pad.mat_basicJump).get());
      Run(60);
      EXPECT_NEAR(math::EulerAngles(pad.thisTransform->localRotation()).x, c.lit ? 328.f : 0.f, 0.5f);
    } else {
      EXPECT_NE(Find("ramp").GetComponentInChildren<MeshRenderer>(), nullptr);
    }
    float highest = 0.f;
    Go();
    RunUntil([&] {
      highest = std::max(highest, player->currentPosition.y);
      return player->currentPosition.z > PickupZ + 15.f;
    }, 6.f);
    EXPECT_EQ(highest > 1.f, c.jumps) << "highest " << highest;
    EXPECT_EQ(logic().jumps_count, c.jumps ? 1 : 0);
    world.DestroyImmediate(*root);
    player->PreparePlayer();
    logic().jumps_count = 0;
  }
}
