// Keeps the start hint (the Help screen) up for a fixed time of scaled game time: 3 s when a
// run begins (shown with its message), 2 s when the ball is thrown (without), unless the run
// ends first. Counting (update on) or idle (update off, the state it starts in).
#pragma once

#include "engine/Component.h"

class StartControl : public Component {
 public:
  static StartControl* Instance;
  static constexpr float HintTime = 3.f;

  float timer = 0.f;

  void Awake() override;
  void Update() override;

  void StartCheck(bool showMessage);
  // Only while counting: stops and hides the Help screen (never twice).
  void StopCheck();

  EZ_OPS(StartControl, EZ_OP(StopCheck))
};
