/*
 * Reads the target's position afresh each frame; without one the orientation stays.
 */
#include "level/ObjectLook.h"

#include "engine/Transform.h"

void ObjectLook::Update() {
  if (target) thisTransform->LookAt(target->position());
}
