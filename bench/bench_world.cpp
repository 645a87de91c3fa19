// Frame cost and heap allocations of a busy physics scene: 300 bodies (dynamic props kicked
// about, kinematic runners sweeping through trigger gates, static trigger gates), ground rays
// every frame. Prints the mean and p99 frame cost as a fraction of the 16.67 ms budget and the
// heap allocations per frame after warm-up, counted by the replaced operator new below (Bullet's
// allocations reach the heap through operator new too: PhysicsWorld's recycling allocator).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include "bench/AllocationCounter.h"

namespace {

constexpr uint32_t TerrainLayer = 8;

// Runs along z and back through the gates, as the runner and the chasing defenders do.
struct Runner : Component {
  RigidBody* body = nullptr;
  float phase = 0.f;
  Vec3 home{0.f};
  void Start() override {
    body = gameObject().GetComponent<RigidBody>();
    home = transform().position();
  }
  void FixedUpdate() override {
    phase += Clock::FixedStep;
    body->MovePosition(home + Vec3(0.f, 0.f, 20.f * std::sin(phase)));
  }
};

// Kicks its prop up now and then and sends it back when it falls off the field.
struct Prop : Component {
  RigidBody* body = nullptr;
  int wait = 0;
  void Start() override {
    body = gameObject().GetComponent<RigidBody>();
    wait = int(world().random.Range(20, 120));
  }
  void FixedUpdate() override {
    if (--wait > 0) return;
    wait = int(world().random.Range(40, 160));
    body->AddExplosionForce(12.f, transform().position() - Vec3(0.f, 1.f, 0.f), 5.f, 1.f);
    body->AddTorque(Vec3(0.f, 5.f, 0.f), ForceMode::VelocityChange);
  }
  void Update() override {
    if (transform().position().y < -10.f) transform().SetPosition(Vec3(0.f, 5.f, 0.f));
  }
};

// Casts the ground rays a runner, a teammate and a blob shadow would.
long long gGroundHits = 0;
long long gGateEntries = 0;

struct GroundProbe : Component {
  RaycastHit hits[3];
  void Update() override {
    const Vec3 p = transform().position();
    for (int i = 0; i < 4; ++i)
      gGroundHits += world().physics().Raycast(p + Vec3(float(i), 0.25f, 0.f), -math::Up, hits, 3, 3.f, 1u << TerrainLayer);
  }
};

struct Gate : Component {
  void OnTriggerEnter(const Contact&) override { ++gGateEntries; }
};

void Build(World& world) {
  GameObject& ground = world.CreateObject("ground");
  ground.layer = TerrainLayer;
  ground.transform.SetPosition(Vec3(0.f, -0.5f, 0.f));
  ground.AddComponent<BoxCollider>().SetSize(Vec3(120.f, 1.f, 120.f));
  for (int i = 0; i < 120; ++i) {  // dynamic props
    GameObject& o = world.CreateObject("prop");
    o.transform.SetPosition(Vec3(float(i % 12) * 4.f - 22.f, 1.f + float(i / 12) * 0.5f, float(i / 12) * 4.f - 20.f));
    if (i % 2) o.AddComponent<SphereCollider>().SetRadius(0.5f);
    else o.AddComponent<BoxCollider>();
    if (i % 10 == 0) {  // a few props of two parts: a compound shape
      GameObject& part = world.CreateObject("part", &o.transform);
      part.transform.SetLocalPosition(Vec3(0.f, 0.75f, 0.f));
      part.AddComponent<SphereCollider>().SetRadius(0.4f);
    }
    auto& body = o.AddComponent<RigidBody>();
    body.drag = 0.1f;
    body.interpolate = true;
    o.AddComponent<Prop>();
  }
  for (int i = 0; i < 80; ++i) {  // kinematic runners with a capsule and a pickup zone
    GameObject& o = world.CreateObject("runner");
    o.tag = "enm";
    o.transform.SetPosition(Vec3(float(i % 20) * 3.f - 30.f, 1.f, float(i / 20) * 6.f - 40.f));
    o.AddComponent<RigidBody>().isKinematic = true;
    o.AddComponent<CapsuleCollider>();
    GameObject& zone = world.CreateObject("zone", &o.transform);
    zone.AddComponent<SphereCollider>().SetTrigger(true);
    o.AddComponent<Runner>();
    if (i % 8 == 0) o.AddComponent<GroundProbe>();
  }
  for (int i = 0; i < 100; ++i) {  // static gates the runners sweep through
    GameObject& o = world.CreateObject("gate");
    o.tag = "block";
    o.transform.SetPosition(Vec3(float(i % 20) * 3.f - 30.f, 1.f, float(i / 20) * 8.f - 20.f));
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(Vec3(2.f, 2.f, 0.5f));
    box.SetTrigger(true);
    o.AddComponent<Gate>();
  }
}

}  // namespace

int main() {
  Log::SetQuiet(true);
  constexpr int WarmUp = 300;
  constexpr int Frames = 1800;
  constexpr double Budget = 1000.0 / 60.0;
  World world;
  Build(world);
  const long long setUp = gAllocations.load();
  for (int i = 0; i < WarmUp; ++i) world.Frame(1.f / 60.f);
  const long long warmUp = gAllocations.load() - setUp;

  std::vector<double> costs;
  costs.reserve(Frames);
  long long maxInFrame = 0;
  const long long before = gAllocations.load();
  for (int i = 0; i < Frames; ++i) {
    const long long a = gAllocations.load();
    const auto t0 = std::chrono::steady_clock::now();
    world.Frame(1.f / 60.f);
    const auto t1 = std::chrono::steady_clock::now();
    maxInFrame = std::max(maxInFrame, gAllocations.load() - a);
    costs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  const long long allocations = gAllocations.load() - before;

  double sum = 0.0;
  for (double c : costs) sum += c;
  std::vector<double> sorted = costs;
  std::sort(sorted.begin(), sorted.end());
  const double mean = sum / Frames;
  const double p99 = sorted[size_t(Frames * 99 / 100)];
  std::printf("scene: 300 bodies (120 dynamic, 12 of them compound, 80 kinematic + zones, 100 trigger gates), %d frames of 1/60 s\n",
              Frames);
  std::printf("frame cost mean %.3f ms = %.4f of budget, p99 %.3f ms = %.4f of budget\n", mean, mean / Budget, p99,
              p99 / Budget);
  std::printf("heap allocations: %lld to set up, %lld in %d warm-up frames\n", setUp, warmUp, WarmUp);
  std::printf("heap allocations after warm-up: %lld total, %.3f per frame, at most %lld in one frame\n",
              allocations, double(allocations) / Frames, maxInFrame);
  std::printf("work done over all frames: %lld gate entries, %lld ground ray hits\n", gGateEntries, gGroundHits);
  return 0;
}
