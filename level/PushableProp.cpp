/*
 * Freezes and frees the prop's body as visibility reports arrive, and turns a collision with
 * something tagged "push" into a single kick.
 */
#include "level/PushableProp.h"

#include "engine/GameObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"

void PushableProp::Awake() {
  rb = gameObject().GetComponent<RigidBody>();
  // Out of view until the first visibility report says otherwise.
  if (rb) rb->isKinematic = true;
}

void PushableProp::OnCollisionEnter(const Collision& collision) {
  if (collision.CompareTag("push")) Push();
}

void PushableProp::OnBecameVisible() {
  if (rb) rb->isKinematic = false;
}

void PushableProp::OnBecameInvisible() {
  if (rb) rb->isKinematic = true;
}

void PushableProp::Push() {
  if (!rb) return;
  // VelocityChange ignores mass, so heavy and light props gain the same speed.
  rb->AddForce(PushVelocity, ForceMode::VelocityChange);
  rb->AddTorque(PushSpin, ForceMode::VelocityChange);
}
