// A heavy ball waiting on its mount ahead in the lane. When the runner enters its activation
// zone it is released up along the mount's up direction and then keeps being pushed down and
// back at the runner every physics step; the harm is done by its hit collider (tag "block") and
// its own breakable. Off screen a released ball is frozen, and it resumes when seen again.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class ObjectBreak;
class RigidBody;
class SphereCollider;
class Transform;

class TrapBall : public Component {
 public:
  RigidBody* rb = nullptr;
  // Hierarchy order: [0] the hit collider, [1] the activation zone.
  std::vector<SphereCollider*> cols;
  ObjectBreak* obj_break = nullptr;
  Transform* thisTransform = nullptr;
  bool isActive = false;
  Vec3 moveDown{0.f};

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const Contact& other) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  void ActivateCollider();
  void ResetTrapBall();

  EZ_OPS(TrapBall, EZ_OP(ActivateCollider), EZ_OP(ResetTrapBall))
};
