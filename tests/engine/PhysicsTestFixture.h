// A world with helpers to place bodies and colliders and to step it one physics step a frame.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

// Counts the reports its object receives and remembers the last one.
struct ContactRecorder : Component {
  int triggers = 0;
  int collisions = 0;
  Contact lastTrigger;
  Collision lastCollision;
  void OnTriggerEnter(const Contact& c) override {
    ++triggers;
    lastTrigger = c;
  }
  void OnCollisionEnter(const Collision& c) override {
    ++collisions;
    lastCollision = c;
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  GameObject& Object(const char* name, const Vec3& at, Transform* parent = nullptr) {
    GameObject& o = world.CreateObject(name, parent);
    o.transform.SetPosition(at);
    return o;
  }
  BoxCollider& Box(GameObject& o, const Vec3& size, bool trigger = false) {
    auto& b = o.AddComponent<BoxCollider>();
    b.SetSize(size);
    b.SetTrigger(trigger);
    return b;
  }
  SphereCollider& Sphere(GameObject& o, float radius, bool trigger = false) {
    auto& s = o.AddComponent<SphereCollider>();
    s.SetRadius(radius);
    s.SetTrigger(trigger);
    return s;
  }
  RigidBody& Body(GameObject& o, bool kinematic, bool gravity = true) {
    auto& b = o.AddComponent<RigidBody>();
    b.isKinematic = kinematic;
    b.useGravity = gravity;
    return b;
  }
  // One frame of exactly one physics step (and its reports).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Frame(Clock::FixedStep);
  }

  World world;
  PhysicsWorld& physics = world.physics();
};
