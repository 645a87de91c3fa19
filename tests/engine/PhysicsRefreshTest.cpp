// PhysicsWorld::Refresh, where a level starts over: afterwards the physics world must hold the
// scene as it stands, whatever game code changed since the last step.

#include <vector>

#include "engine/physics/RaycastHit.h"
#include "tests/engine/PhysicsTestFixture.h"

namespace {

class PhysicsRefresh : public PhysicsFixture {};

// The names of the objects its object began to touch, in the order the reports came.
struct ContactOrder : Component {
  std::vector<std::string> names;
  void OnCollisionEnter(const Collision& c) override { names.push_back(c.gameObject->name); }
};

TEST_F(PhysicsRefresh, WhatGameCodeChangedSinceTheLastStepGoesIn) {
  GameObject& wall = Object("wall", Vec3(0.f, 0.f, 10.f));
  Box(wall, Vec3(2.f));
  GameObject& crate = Object("crate", Vec3(20.f, 0.f, 10.f));
  auto& crateBody = Body(crate, false, false);
  Box(crate, Vec3(2.f));
  GameObject& gate = Object("gate", Vec3(-20.f, 0.f, 10.f));
  BoxCollider& gateBox = Box(gate, Vec3(2.f));
  gateBox.SetEnabled(false);
  Steps(1);

  // Moved, made kinematic and moved, switched on: none of it stepped yet.
  wall.transform.SetPosition(Vec3(5.f, 0.f, 10.f));
  crateBody.isKinematic = true;
  crate.transform.SetPosition(Vec3(10.f, 0.f, 10.f));
  gateBox.SetEnabled(true);
  physics.Refresh();

  RaycastHit hit;
  for (const float x : {5.f, 10.f, -20.f}) {
    ASSERT_TRUE(physics.Raycast(Vec3(x, 0.f, 0.f), Vec3(0.f, 0.f, 1.f), hit, 20.f)) << x;
    EXPECT_NEAR(hit.point.z, 9.f, 1e-4f) << x;
  }
  EXPECT_FALSE(physics.Raycast(Vec3(0.f, 0.f, 0.f), Vec3(0.f, 0.f, 1.f), hit, 20.f)) << "the wall's old place";
  EXPECT_FALSE(physics.Raycast(Vec3(20.f, 0.f, 0.f), Vec3(0.f, 0.f, 1.f), hit, 20.f)) << "the crate's old place";
}

// A level's replay boots straight into the level, where the session came to it through
// others: what the scene holds must decide the order of the physics objects after a Refresh
// (Bullet's order, the order of contact reports), not when each collider first woke.
TEST(PhysicsRefreshOrder, ContactsComeInTheScenesOrderWhateverOrderTheCollidersWokeIn) {
  enum class Late { SwitchedOn, BuiltUnderAnEarlierRoot };
  for (const Late late : {Late::SwitchedOn, Late::BuiltUnderAnEarlierRoot}) {
    SCOPED_TRACE(late == Late::SwitchedOn ? "switched on" : "built under an earlier root");
    World world;
    // "first" stands before "second" in the scene, but its box wakes after second's.
    GameObject& first = world.CreateObject("first");
    first.transform.SetPosition(Vec3(-1.f, 0.f, 0.f));
    if (late == Late::SwitchedOn) {
      first.SetActive(false);
      first.AddComponent<BoxCollider>().SetSize(Vec3(2.f));
    }
    GameObject& second = world.CreateObject("second");
    second.transform.SetPosition(Vec3(1.f, 0.f, 0.f));
    second.AddComponent<BoxCollider>().SetSize(Vec3(2.f));
    // A sensor in second since before the Refresh, which numbers the colliders anew.
    GameObject& sensor = world.CreateObject("sensor");
    sensor.transform.SetPosition(Vec3(2.5f, 0.f, 0.f));
    sensor.AddComponent<RigidBody>().isKinematic = true;
    auto& sensorBox = sensor.AddComponent<BoxCollider>();
    sensorBox.SetSize(Vec3(2.f));
    sensorBox.SetTrigger(true);
    auto& sensed = sensor.AddComponent<ContactRecorder>();
    world.Frame(Clock::FixedStep);
    if (late == Late::SwitchedOn) first.SetActive(true);
    else world.CreateObject("first", &first.transform).AddComponent<BoxCollider>().SetSize(Vec3(2.f));
    world.Frame(Clock::FixedStep);
    world.physics().Refresh();

    // A ball arriving on the seam begins to touch both in one step.
    GameObject& ball = world.CreateObject("ball");
    ball.AddComponent<RigidBody>().useGravity = false;
    ball.AddComponent<SphereCollider>().SetRadius(1.f);
    auto& order = ball.AddComponent<ContactOrder>();
    world.Frame(Clock::FixedStep);
    EXPECT_EQ(order.names, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(sensed.triggers, 1) << "a contact that lasts through the Refresh began once";
  }
}

}  // namespace
