// The shield on the lane: its idle effect shows where it waits, its mesh (hidden until then)
// appears in the runner's hand once taken. The runner lets go of it when its protection ends.
#pragma once

#include "level/CarriedItem.h"

class MeshRenderer;

class ShieldTrigger : public CarriedItem {
 public:
  static constexpr float DropShrink = 0.8f;

  MeshRenderer* rend = nullptr;

  ShieldTrigger() : CarriedItem(DropShrink) {}
  void Awake() override;
  void OnTriggerEnter(const Contact& other) override;

  // Called by the runner once it has re-parented the shield to the squad.
  void DropShield() { StartDrop(); }
  void ResetShield();

  EZ_OPS(ShieldTrigger, EZ_OP(DropShield), EZ_OP(ResetShield))
};
