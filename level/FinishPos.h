// A marker in the level content telling where the finish zone goes; a level may hold several,
// and the last in hierarchy order is the finish.
#pragma once

#include "engine/Component.h"

class Transform;

class FinishPos : public Component {
 public:
  Transform* thisTransform = nullptr;
  void Awake() override { thisTransform = &transform(); }
};
