// Clips the drawing and hit-testing of its children to its rectangle (the axis-aligned bounds
// on screen, drawn as a scissor). A disabled mask clips nothing. The mask's own graphic is
// drawn only when showMaskGraphic is on.
#pragma once

#include "engine/Component.h"

class Mask : public Component {
 public:
  bool showMaskGraphic = true;

  void Awake() override;
  void OnDestroy() override;
};
