// The runner as the level's pieces meet it: where it is and aims, and what a pickup, a jump pad
// or a defender's near miss does to it. The runner (GamePlayer) is one; the runner's registry
// registers it in Instance, so the pieces never name the runner's own classes.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class Transform;

class Runner : public Component {
 public:
  // The runner of the run; null in a world without one.
  static Runner* Instance;
  // The scale of the runner's body, and of every ragdoll copy built like it.
  static constexpr float Scale = 1.5f;

  virtual const Vec3& PlayerPosition() const = 0;
  virtual const Vec3& TargetPosition() const = 0;
  virtual float PlayerEnemyFollowPosition() const = 0;
  virtual float PlayerBackPosition() const = 0;
  virtual void PlayerJump(float jumpForce) = 0;
  virtual void NearMiss() = 0;
  virtual void PickShield(Transform* shield) = 0;
  virtual void PickFly(Transform* fly, float fly_time, float jump_power) = 0;
};
