// A jump zone, on a pad or standing alone: the runner entering it jumps with jumpForce. It has
// no per-frame work and stays switched off; its trigger reports all the same.
#pragma once

#include "engine/Component.h"

class JumpTrigger : public Component {
 public:
  float jumpForce = 2.f;

  void Awake() override { SetEnabled(false); }
  void OnTriggerEnter(const Contact& other) override;
};
