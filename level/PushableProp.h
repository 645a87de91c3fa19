// A physics prop by the lane that is knocked about: whatever tagged "push" runs into it flings
// it forwards and up, spinning. It takes part in the simulation only while a camera sees it
// and is frozen (kinematic) while it is out of view, so props far ahead cost nothing.
//
// Contract: the prop's renderer is on the prop's own object (the visibility reports go to the
// renderer's object), and so is its rigid body.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class RigidBody;

class PushableProp : public Component {
 public:
  static inline const Vec3 PushVelocity{0.f, 20.f, 50.f};
  static inline const Vec3 PushSpin{30.f, 30.f, 30.f};

  RigidBody* rb = nullptr;

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  void Push();
};
