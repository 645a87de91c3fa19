// Marks the right hand of a body model: the carried ball hangs below it.
#pragma once

#include "engine/Component.h"

class PlayerHandRight : public Component {
 public:
  Transform* thisTransform = nullptr;
  void Awake() override { thisTransform = &transform(); }
};
