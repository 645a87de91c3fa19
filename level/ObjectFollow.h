// Keeps its rigid body at a fixed offset from a target, the offset they had at initialisation,
// moving it through the physics every step.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class RigidBody;
class Transform;

class ObjectFollow : public Component {
 public:
  Transform* target = nullptr;
  Transform* thisTransform = nullptr;
  Vec3 offset{0.f};
  RigidBody* rb = nullptr;

  void Awake() override;
  void FixedUpdate() override;

  // The offset stays the one taken at initialisation.
  void UpdateTarget(Transform* newTarget) { target = newTarget; }
};
