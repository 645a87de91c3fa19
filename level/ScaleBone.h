// Marks a ragdoll's reference bone; the camera aims near it while the runner lies tackled.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"

class ScaleBone : public Component {
 public:
  Transform* thisTransform = nullptr;
  void Awake() override { thisTransform = &transform(); }
  // The bone's world position.
  Vec3 ThisTransform() const { return thisTransform->position(); }
};
