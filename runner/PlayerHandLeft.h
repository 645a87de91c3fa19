// Marks the left hand of a body model: it carries a picked-up shield or balloon.
#pragma once

#include "engine/Component.h"

class PlayerHandLeft : public Component {
 public:
  Transform* thisTransform = nullptr;
  void Awake() override { thisTransform = &transform(); }
};
