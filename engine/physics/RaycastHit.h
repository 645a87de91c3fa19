// One hit of a ray cast: where, how far, and what was hit.
#pragma once

#include "engine/Math.h"

class Collider;
class RigidBody;
class GameObject;

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;    // null for a static collider
  GameObject* gameObject = nullptr;  // the collider's object
};
