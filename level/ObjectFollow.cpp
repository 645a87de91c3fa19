/*
 * Records the offset once, then moves the body by it on every physics step.
 */
#include "level/ObjectFollow.h"

#include "engine/GameObject.h"
#include "engine/physics/RigidBody.h"

void ObjectFollow::Awake() {
  thisTransform = &transform();
  rb = gameObject().GetComponent<RigidBody>();
  // With no target yet the offset stays zero.
  if (target) offset = thisTransform->position() - target->position();
}

void ObjectFollow::FixedUpdate() {
  if (target && rb) rb->MovePosition(target->position() + offset);
}
