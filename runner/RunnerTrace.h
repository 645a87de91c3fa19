// Writes a "runner" sample to the trace every 0.5 s of game time while the runner runs:
// position, velocity, the driven speed, the motion flags, hearts and the time scale.
// Does nothing when no trace is open.
#pragma once

#include "engine/Component.h"

class RunnerTrace : public Component {
 public:
  static constexpr float Interval = 0.5f;
  void Update() override;

 private:
  float timer_ = 0.f;
};
