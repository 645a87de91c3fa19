/*
 * Each time it becomes visible, gives the body one velocity change toward the runner's current
 * position.
 */
#include "level/Tumbleweed.h"

#include "engine/physics/RigidBody.h"
#include "level/Runner.h"

void Tumbleweed::OnBecameVisible() {
  PushableProp::OnBecameVisible();
  PushToPlayer();
}

void Tumbleweed::PushToPlayer() {
  Runner* p = Runner::Instance;
  if (!rb || !p) return;
  const Vec3 to = p->PlayerPosition() - rb->position();
  const float length = glm::length(to);
  // At zero distance there is no direction, so only the spin acts.
  const Vec3 dir = length > 0.f ? to / length : Vec3(0.f);
  rb->AddForce(dir * RollSpeed, ForceMode::VelocityChange);
  rb->AddTorque(RollSpin, ForceMode::VelocityChange);
}
