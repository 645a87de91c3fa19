// Turns its object to face a target every frame.
#pragma once

#include "engine/Component.h"

class Transform;

class ObjectLook : public Component {
 public:
  Transform* target = nullptr;
  Transform* thisTransform = nullptr;

  void Awake() override { thisTransform = &transform(); }
  void Update() override;
};
