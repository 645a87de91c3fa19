// The fire-rush bar (screen IngameFireRush): full when the rush starts, draining on game time,
// and the camera moved back for the rush. The runner ends the rush by its own timer of the same
// length; the bar only mirrors it. Static: the runner reaches it without an instance.
#pragma once

#include "engine/Component.h"

class Slider;

class FireRushLogic : public Component {
 public:
  static Slider* slider;
  static bool isActive;

  // Finds the bar among its children.
  void Awake() override;
  void Update() override;

  static void ShowFireRush();
  static void HideFireRush();
};
