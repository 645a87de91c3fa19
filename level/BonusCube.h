// A crate by the lane, pushed about like every prop.
#pragma once

#include "level/PushableProp.h"

class BonusCube : public PushableProp {
 public:
  EZ_OPS(BonusCube, EZ_OP(Push))
};
