// A water surface: a body entering it splashes (sound and spray at the body), at most one
// splash every splash_limit seconds however many bodies come in.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class WaterSplash : public Component {
 public:
  static constexpr float splash_limit = 0.1f;

  float timer = 0.f;
  Vec3 position{0.f};

  void Update() override;
  void OnTriggerEnter(const Contact& other) override;
};
