// Effect pools: items taken in turn and restarted clean, the item operations, and the game
// scene's eight pools as content (short bursts with sprites the renderer has).
#include <gtest/gtest.h>

#include "app/gl/UIAtlas.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "presentation/ParticleItem.h"
#include "presentation/ParticleManager.h"
#include "tests/runner/RunnerFixture.h"

#include "bench/AllocationCounter.h"

namespace {

// Long-lived, motionless particles emitted at the item's position, so where a burst was played
// and how many particles it holds can be read back frames later.
ParticleEffect& Still(GameObject& o, int burst) {
  auto& p = o.AddComponent<ParticleEffect>();
  // In world space the particles stay where they were emitted when the item moves on. In the
  // item's own space they would follow it, and an old burst would look like a new one.
  p.simulationSpace = ParticleEffect::Space::World;
  // Above the largest burst played here, 9, so the cap does not trim a count that a test reads.
  p.maxParticles = 32;
  p.startLifetime = {10.f, 10.f};
  p.startSpeed = {0.f, 0.f};
  p.radius = 0.f;
  // With 0 the effect is left without a burst, as the test of Play with a count needs.
  if (burst > 0) {
    p.bursts[0] = {0.f, burst};
    p.burstCount = 1;
  }
  return p;
}

// An effect without particles passes as well, so a count has to be checked beside it to prove that
// something was played.
bool AllAt(const ParticleEffect& e, const Vec3& at) {
  for (int i = 0; i < e.particleCount(); ++i)
    if (glm::length(e.particles()[i].position - at) > 1e-4f) return false;
  return true;
}

// Pool 0: two items, each with a child effect; pool 1: one active item and an inactive one;
// pool 2: an empty root.
class ParticleManagerTest : public ::testing::Test {
 protected:
  ParticleManagerTest() {
    Log::SetQuiet(true);
    world.BeginBuild();
    GameObject& o = world.CreateObject("Particles");
    manager = &o.AddComponent<ParticleManager>();
    for (int pool = 0; pool < 3; ++pool) {
      GameObject& root = world.CreateObject("Pool", &o.transform);
      // The position in this list is the pool's id, the number passed to PlayParticle.
      manager->transforms.push_back(&root.transform);
      for (int i = 0; i < (pool == 2 ? 0 : 2); ++i) {
        GameObject& item = world.CreateObject("Item", &root.transform);
        // Filled across the pools, so effects[0] and [1] belong to pool 0, and effects[2] and [3]
        // to pool 1. The children run in parallel.
        effects.push_back(&Still(item, 5));
        item.AddComponent<ParticleItem>();
        children.push_back(&Still(world.CreateObject("Child", &item.transform), 3));
        // Switched off before EndBuild, so the item is already inactive when the manager gathers
        // its pools. This one is effects[3].
        if (pool == 1 && i == 1) item.SetActive(false);
      }
    }
    world.EndBuild();
  }
  // The quiet flag is static and outlives the fixture, so it is put back for the tests that
  // follow.
  ~ParticleManagerTest() override { Log::SetQuiet(false); }
  // A burst is emitted by the frame after the play, not by the play itself, so tests run one
  // before they count new particles.
  void Frame() { world.Frame(1.f / 60.f); }

  World world;
  ParticleManager* manager = nullptr;
  std::vector<ParticleEffect*> effects, children;  // by pool, then item
};

TEST_F(ParticleManagerTest, APoolOfTwoPlayedThreeTimesRestartsTheFirstItemWhereItIsWanted) {
  ASSERT_EQ(ParticleManager::Instance, manager);
  const Vec3 a(1.f, 0.f, 0.f), b(0.f, 2.f, 0.f), c(0.f, 0.f, 3.f);
  manager->PlayParticle(a, 0);
  Frame();
  manager->PlayParticle(b, 0);
  Frame();
  EXPECT_EQ(effects[0]->particleCount(), 5);
  EXPECT_TRUE(AllAt(*effects[0], a));
  EXPECT_EQ(children[0]->particleCount(), 3);
  EXPECT_EQ(effects[1]->particleCount(), 5);
  EXPECT_TRUE(AllAt(*effects[1], b));
  // ids holds the item to be played next: 0, then 1 after the first play, and back to 0 after the
  // second.
  EXPECT_EQ(manager->ids[0], 0);

  manager->PlayParticle(c, 0);
  EXPECT_EQ(effects[0]->particleCount(), 0) << "the earlier burst is cleared at once";
  EXPECT_EQ(children[0]->particleCount(), 0);
  Frame();
  EXPECT_EQ(effects[0]->particleCount(), 5);
  EXPECT_TRUE(AllAt(*effects[0], c));
  EXPECT_EQ(children[0]->particleCount(), 3);
  EXPECT_TRUE(AllAt(*children[0], c));
  EXPECT_EQ(effects[1]->particleCount(), 5) << "the second burst plays on";
  EXPECT_EQ(manager->ids[0], 1);
}

TEST_F(ParticleManagerTest, PlaysFromAnExhaustedPoolReuseTheOldestItemWithoutAllocating) {
  manager->PlayParticle(Vec3(0.f), 0);
  manager->PlayParticle(Vec3(0.f), 0);
  // This frame also lets the effects do their first emission before the counter is read, so the
  // loop below measures repeated use rather than first use.
  Frame();  // both items are busy with long-lived bursts
  ASSERT_EQ(effects[0]->particleCount(), 5);
  ASSERT_EQ(effects[1]->particleCount(), 5);
  const long long before = gAllocations.load();
  // Guards against an empty pass: if the counter were not hooked in, it would stay at 0 and the
  // comparison below would hold for nothing.
  ASSERT_GT(before, 0) << "the counter sees this binary's allocations";
  for (int i = 0; i < 10; ++i) {
    manager->PlayParticle(Vec3(float(i), 0.f, 0.f), 0);
    Frame();
  }
  // Taken before the checks that follow, so that whatever they allocate is not counted.
  const long long allocated = gAllocations.load() - before;
  EXPECT_EQ(allocated, 0);
  // Ten plays after two: the last (x = 9) went to the second item, the one before to the first.
  EXPECT_TRUE(AllAt(*effects[0], Vec3(8.f, 0.f, 0.f)));
  // After the two opening plays the turn is back at the first item, so even values of i go to it
  // and odd ones to the second.
  EXPECT_TRUE(AllAt(*effects[1], Vec3(9.f, 0.f, 0.f)));
  // The first item has been played six times. Without clearing it would hold 30 particles, which
  // still fits under the cap of 32 and would show here.
  EXPECT_EQ(effects[0]->particleCount(), 5) << "a reused item shows its new burst only";
}

TEST_F(ParticleManagerTest, TheEffectShareScalesEveryBurstButKeepsOneParticle) {
  // The scaled count is rounded to the nearest: 5 x 0.35 = 1.75 gives 2, while 3 x 0.35 = 1.05
  // gives 1. Rounding up or down throughout would miss one of the two.
  manager->SetEffectShare(0.35f);
  manager->PlayParticle(Vec3(0.f), 0);
  Frame();
  EXPECT_EQ(effects[0]->particleCount(), 2) << "5 x 0.35";
  EXPECT_EQ(children[0]->particleCount(), 1) << "3 x 0.35, at least one";
  manager->SetEffectShare(1.f);
  // The turn has moved on, so this play lands on the second item, which has to show its full burst
  // of 5.
  manager->PlayParticle(Vec3(0.f), 0);
  Frame();
  EXPECT_EQ(effects[1]->particleCount(), 5);
}

TEST_F(ParticleManagerTest, InactiveItemsAreNotPooledAndUnknownOrEmptyPoolsPlayNothing) {
  ASSERT_EQ(manager->prts.size(), 3u);
  EXPECT_EQ(manager->prts[0].size(), 2u);
  EXPECT_EQ(manager->prts[1].size(), 1u);
  EXPECT_TRUE(manager->prts[2].empty());
  manager->PlayParticle(Vec3(0.f), 1);
  manager->PlayParticle(Vec3(0.f), 1);  // a pool of one wraps onto itself
  EXPECT_EQ(manager->ids[1], 0);
  // Pool 2 exists but has no item to take a turn, 3 is one past the last pool and -1 lies before
  // the first.
  for (int id : {2, 3, -1}) manager->PlayParticle(Vec3(0.f), id);
  Frame();
  // 5 and not 10: the second play cleared the first burst of the same item before starting its
  // own.
  EXPECT_EQ(effects[2]->particleCount(), 5);
  EXPECT_EQ(effects[3]->particleCount(), 0);
  EXPECT_EQ(effects[0]->particleCount() + effects[1]->particleCount(), 0);
}

TEST_F(ParticleManagerTest, PlayWithACountSetsTheFirstBurstEvenOnAnEffectWithoutOne) {
  ParticleItem& item = *manager->prts[0][0];
  item.Play(9);
  Frame();
  EXPECT_EQ(effects[0]->particleCount(), 9);
  EXPECT_EQ(children[0]->particleCount(), 3) << "children keep their own bursts";

  GameObject& bare = world.CreateObject("Bare");
  Still(bare, 0);
  ParticleItem& fresh = bare.AddComponent<ParticleItem>();
  // No frame runs between adding the item and playing it, so it must have found its effect by the
  // time Play uses it.
  fresh.Play(4);
  Frame();
  // The effect began with no burst, so writing a count into the first slot is not enough; the
  // number of bursts has to rise to 1 too.
  EXPECT_EQ(fresh.prt->burstCount, 1);
  EXPECT_EQ(fresh.prt->particleCount(), 4);
}

TEST_F(ParticleManagerTest, StopClearsOrLetsTheParticlesFinish) {
  ParticleItem& first = *manager->prts[0][0];
  ParticleItem& second = *manager->prts[0][1];
  first.Play();
  second.Play();
  Frame();
  // Clearing reaches the child effect as well and takes hold at once: no frame runs before the
  // counts are read.
  first.Stop(true);
  // Only the emission ends. The particles live for 10 seconds, so they are still there in the item
  // and in its child.
  second.Stop(false);
  EXPECT_EQ(effects[0]->particleCount() + children[0]->particleCount(), 0);
  EXPECT_EQ(effects[1]->particleCount(), 5);
  EXPECT_EQ(children[1]->particleCount(), 3);
  EXPECT_FALSE(effects[1]->isEmitting());
}

TEST_F(ParticleManagerTest, PositionAndScaleMoveTheItem) {
  ParticleItem& item = *manager->prts[0][0];
  item.Position(Vec3(4.f, 5.f, 6.f));
  item.Scale(2.f);
  EXPECT_EQ(item.thisTransform->position(), Vec3(4.f, 5.f, 6.f));
  EXPECT_EQ(item.thisTransform->localScale(), Vec3(2.f));
}

class GamePoolsTest : public RunnerFixture {};

TEST_F(GamePoolsTest, EightPoolsOfShortBurstsDrawnWithKnownSprites) {
  ParticleManager* m = ParticleManager::Instance;
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->prts.size(), 8u);
  for (size_t id = 0; id < m->prts.size(); ++id) {
    const auto& pool = m->prts[id];
    EXPECT_GE(pool.size(), 2u) << "pool " << id;
    EXPECT_LE(pool.size(), 4u) << "pool " << id;
    for (ParticleItem* item : pool) {
      std::vector<ParticleEffect*> parts;
      item->gameObject().GetComponentsInChildren(parts);
      // The search lists the item's own effect before those of its children, so this ties prt to
      // the root effect of the item.
      ASSERT_EQ(parts.front(), item->prt) << "pool " << id;
      for (const ParticleEffect* p : parts) {
        // No loop, no steady rate and at least one burst: together they make an effect that shows
        // something and then ends by itself, with no call to Stop.
        EXPECT_FALSE(p->loop) << "pool " << id;
        EXPECT_EQ(p->rateOverTime, 0.f) << "pool " << id;
        EXPECT_GE(p->burstCount, 1) << "pool " << id;
        // The material's name is the key into the atlas, so a name it does not know would leave
        // the effect without its sprite.
        UIAtlas::Icon icon;
        ASSERT_NE(p->material, nullptr);
        EXPECT_TRUE(UIAtlas::FindIcon(p->material->name, icon)) << "pool " << id << ": " << p->material->name;
      }
    }
  }
  for (int id = 0; id < 8; ++id) m->PlayParticle(Vec3(0.f, 1.f, float(id) * 5.f), id);
  Run(1);
  for (size_t id = 0; id < m->prts.size(); ++id) EXPECT_TRUE(m->prts[id][0]->prt->isAlive()) << "pool " << id;
  // Three seconds at 60 frames a second, by which the item played in each pool has to have died
  // out.
  Run(3 * 60);
  for (size_t id = 0; id < m->prts.size(); ++id)
    EXPECT_FALSE(m->prts[id][0]->prt->isAlive()) << "pool " << id;
}

}  // namespace
