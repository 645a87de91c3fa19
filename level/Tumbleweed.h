// A tumbleweed beside the lane: pushed about like every prop, and each time it comes into view
// it is sent rolling at the runner.
#pragma once

#include "level/PushableProp.h"

class Tumbleweed : public PushableProp {
 public:
  static constexpr float RollSpeed = 45.f;
  static inline const Vec3 RollSpin{-55.f, 0.f, 0.f};

  void OnBecameVisible() override;
  void PushToPlayer();

  EZ_OPS(Tumbleweed, EZ_OP(Push), EZ_OP(PushToPlayer))
};
