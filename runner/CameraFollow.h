// The camera's target: every late update it moves to the runner's FollowPosition. The virtual
// camera follows and aims at this object, so the scene creates it before the camera.
#pragma once

#include "engine/Component.h"

class CameraFollow : public Component {
 public:
  Transform* thisTransform = nullptr;
  void Awake() override { thisTransform = &transform(); }
  void LateUpdate() override;
};
