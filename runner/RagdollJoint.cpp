/*
 * FixedUpdate drops its socket whenever a body is missing or kinematic, so the next activation
 * measures it afresh from the pose of that moment.
 */
#include "runner/RagdollJoint.h"

#include "engine/World.h"
#include "engine/physics/RigidBody.h"

void RagdollJoint::FixedUpdate() {
  if (!body || !connectedBody || body->isKinematic || connectedBody->isKinematic) {
    anchored_ = false;
    return;
  }
  if (!anchored_) {
    connectedAnchor = glm::inverse(connectedBody->rotation()) * (body->position() - connectedBody->position());
    anchored_ = true;
  }
  const float dt = world().time.deltaTime;
  const Vec3 socket = connectedBody->position() + connectedBody->rotation() * connectedAnchor;
  const Vec3 gap = socket - body->position();
  const Vec3 relative = connectedBody->velocity() - body->velocity();
  // With a gap of 0.1 and a step of 0.02 the added speed is 0.1 * 0.5 / 0.02 = 2.5, which closes
  // 0.05 in that step; dt must not be zero.
  const Vec3 change = relative + gap * (Stiffness / dt);
  const float total = body->mass + connectedBody->mass;
  body->AddForce(change * (connectedBody->mass / total), ForceMode::VelocityChange);
  connectedBody->AddForce(-change * (body->mass / total), ForceMode::VelocityChange);
  const Vec3 spin = (connectedBody->angularVelocity() - body->angularVelocity()) * SpinDamping;
  body->SetAngularVelocity(body->angularVelocity() + spin * 0.5f);
  connectedBody->SetAngularVelocity(connectedBody->angularVelocity() - spin * 0.5f);
}
