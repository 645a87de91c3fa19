// PhysicsWorld::Refresh, where a level starts over: afterwards the physics world must hold the
// scene as it stands, whatever game code changed since the last step.

#include "engine/physics/RaycastHit.h"
#include "tests/engine/PhysicsTestFixture.h"

namespace {

class PhysicsRefresh : public PhysicsFixture {};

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

}  // namespace
