// Puts the sound listener at its object's pose after the camera has moved (late update).
// One per world, on the main camera's object.
#pragma once

#include "engine/Component.h"

class AudioListener : public Component {
 public:
  void LateUpdate() override;
};
