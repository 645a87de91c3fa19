/*
 * Passes on position but not rotation, and does nothing without rb.
 */
#include "runner/RagdollMove.h"

#include "engine/Transform.h"
#include "engine/physics/RigidBody.h"

void RagdollMove::FixedUpdate() {
  if (rb) rb->MovePosition(transform().position());
}
