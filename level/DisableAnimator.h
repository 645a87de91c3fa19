// Stops the animation of its object, for an animation's last event to call.
#pragma once

#include "engine/Component.h"

class Animator;

class DisableAnimator : public Component {
 public:
  Animator* animator = nullptr;

  void Awake() override;
  void disableAnimator();

  EZ_OPS(DisableAnimator, EZ_OP(disableAnimator))
};
