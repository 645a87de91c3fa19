// A camera-shake source: each GenerateImpulse starts a shake of the cameras that listen to it,
// a displacement along `direction` oscillating at `frequency` and fading out linearly over
// `duration` seconds of scaled time. A new impulse restarts the shake.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class CameraImpulse : public Component {
 public:
  Vec3 direction{0.f, 1.f, 0.f};
  float amplitude = 0.5f;
  float frequency = 12.f;  // oscillations per second
  float duration = 0.4f;

  void GenerateImpulse();
  // The displacement this source adds now; zero when it is quiet.
  Vec3 Displacement() const;
  bool active() const { return elapsed_ < duration; }
  void Update() override;

 private:
  float elapsed_ = 1e9f;
};
