// What one side of a contact is told after a physics step. Values belong to the step that
// produced them: handlers read them and keep neither the struct nor its pointers.
#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

class Collider;
class RigidBody;

// A trigger overlap that began (OnTriggerEnter). The fields describe the other side.
struct Contact {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  RigidBody* rigidbody = nullptr;    // the body the other collider belongs to; null when static
  Collider* thisCollider = nullptr;  // the receiving side's own collider

  const std::string& tag() const { return gameObject->tag; }
  bool CompareTag(std::string_view t) const { return gameObject->tag == t; }
};

struct ContactPoint {
  Vec3 point{0.f};
  Vec3 normal{0.f};  // from the other collider towards this one
  float separation = 0.f;  // negative while penetrating
};

// A solid contact that began (OnCollisionEnter).
struct Collision : Contact {
  static constexpr int MaxPoints = 4;
  Vec3 relativeVelocity{0.f};  // this side's velocity minus the other's, before the step
  int contactCount = 0;
  ContactPoint contacts[MaxPoints];
};
