// The balloon on the lane: taken by the runner, it lifts it for fly_time seconds with fly_power
// as the runner's lift; the runner lets go of it when the flight ends.
#pragma once

#include "level/CarriedItem.h"

class FlyTrigger : public CarriedItem {
 public:
  static constexpr float DropShrink = 0.9f;

  float fly_time = 1.f;
  float fly_power = 1.f;

  FlyTrigger() : CarriedItem(DropShrink) {}
  void OnTriggerEnter(const Contact& other) override;

  // Called by the runner once it has re-parented the balloon to the squad.
  void DropFly() { StartDrop(); }
  void ResetFly() { Restore(); }

  EZ_OPS(FlyTrigger, EZ_OP(DropFly), EZ_OP(ResetFly))
};
