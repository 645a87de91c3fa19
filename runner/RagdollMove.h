// Makes a rigid body follow this component's object: every physics step the body is moved
// (swept, if kinematic) to the object's position.
#pragma once

#include "engine/Component.h"

class RigidBody;

class RagdollMove : public Component {
 public:
  RigidBody* rb = nullptr;
  void FixedUpdate() override;
};
