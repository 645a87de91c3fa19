// A ball-and-socket joint between a ragdoll bone's body and the body of its parent bone. The
// socket is where this bone's origin sits on the parent at the first step with both bodies
// dynamic (the pose the ragdoll was switched on in). Solved once per
// physics step, before the step, at velocity level: the two bodies get opposite velocity changes
// (shared by mass) that cancel their relative motion at the socket and close a part of its gap,
// and their relative spin is damped. Only while both bodies are dynamic.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class RigidBody;

class RagdollJoint : public Component {
 public:
  static constexpr float Stiffness = 0.5f;     // part of the gap closed per step
  static constexpr float SpinDamping = 0.3f;   // part of the relative spin removed per step

  RigidBody* body = nullptr;
  RigidBody* connectedBody = nullptr;
  Vec3 connectedAnchor{0.f};  // the socket in the connected body's frame, world units

  void FixedUpdate() override;

 private:
  bool anchored_ = false;
};
