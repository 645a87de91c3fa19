// The same seed and the same finger give the same world: physics, random draws, scheduled
// calls and input all take part, and the state is compared after every frame.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Kicks its body at random times and sideways while the finger is held.
struct Kicker : Component {
  RigidBody* body = nullptr;
  void Start() override {
    body = gameObject().GetComponent<RigidBody>();
    InvokeRepeating("Kick", world().random.Range(0.f, 0.5f), 0.7f);
  }
  void Update() override {
    if (world().input.held()) body->AddForce({world().input.position().x * 1e-3f, 0.f, 0.f}, ForceMode::VelocityChange);
  }
  void Kick() {
    Rng& r = world().random;
    body->AddForce({r.Range(-2.f, 2.f), r.Range(3.f, 6.f), r.Range(-2.f, 2.f)}, ForceMode::VelocityChange);
  }
  EZ_OPS(Kicker, EZ_OP(Kick))
};

void Build(World& w) {
  GameObject& ground = w.CreateObject("ground");
  ground.AddComponent<BoxCollider>().SetSize({60.f, 1.f, 60.f});
  ground.transform.SetPosition({0.f, -0.5f, 0.f});
  for (int i = 0; i < 40; ++i) {
    GameObject& o = w.CreateObject("ball");
    o.transform.SetPosition({float(i % 8) * 1.5f - 6.f, 1.f + float(i / 8), float(i / 8) * 1.5f});
    o.AddComponent<SphereCollider>();
    o.AddComponent<RigidBody>();
    o.AddComponent<Kicker>();
  }
}

uint64_t Hash(World& w) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  // Every body's pose and velocity, in creation order.
  w.ForEachObject([&](GameObject& o) {
    const Vec3 p = o.transform.position();
    const Quat q = o.transform.rotation();
    mix(&p, sizeof p);
    mix(&q, sizeof q);
    if (auto* rb = o.GetComponent<RigidBody>()) {
      const Vec3 v = rb->velocity();
      mix(&v, sizeof v);
    }
  });
  Rng peek = w.random;  // the generator's state, without drawing from the world's own
  const uint32_t next = peek.Next();
  mix(&next, sizeof next);
  return h;
}

}  // namespace

TEST(Determinism, SameSeedAndInputGiveTheSameWorldAfter1000Frames) {
  World a(WorldOptions{.seed = 99}), b(WorldOptions{.seed = 99}), c(WorldOptions{.seed = 100});
  for (World* w : {&a, &b, &c}) Build(*w);
  bool diverged = false;
  for (int frame = 0; frame < 1000; ++frame) {
    const bool finger = (frame / 90) % 2 == 1;
    const Vec2 at(float(frame % 400), 300.f);
    for (World* w : {&a, &b, &c}) {
      w->input.SetPointer(finger, at);
      w->Frame(1.f / 60.f);
    }
    const uint64_t ha = Hash(a), hb = Hash(b);
    ASSERT_EQ(ha, hb) << "diverged at frame " << frame;
    diverged |= Hash(c) != ha;
  }
  EXPECT_TRUE(diverged) << "another seed must give another world, or the hash sees nothing";
}
