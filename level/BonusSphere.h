// A ball by the lane, pushed about like every prop, each of a random size.
#pragma once

#include "level/PushableProp.h"

class BonusSphere : public PushableProp {
 public:
  static constexpr float MinScale = 2.f;
  static constexpr float MaxScale = 10.f;

  void Awake() override;

  EZ_OPS(BonusSphere, EZ_OP(Push))
};
