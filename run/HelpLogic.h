// The steering hint of the Help screen, shown with the countdown sound when a run begins (with
// the word for "Go", which leaves after 0.5 s) and after the ball was passed on (without). The
// start check hides the screen again.
#pragma once

#include <string>

#include "engine/Component.h"

class Animator;
class Text;

class HelpLogic : public Component {
 public:
  static HelpLogic* Instance;
  static constexpr float GoTime = 0.5f;

  Animator* anim_help = nullptr;
  Animator* anim_timer = nullptr;
  Text* text_timer = nullptr;
  std::string loc_string = "Go";

  void Awake() override;

  void Show(bool showMessage);
  void Go();
  void HideTimer();
  void HideHelp();

  EZ_OPS(HelpLogic, EZ_OP(HideTimer), EZ_OP(HideHelp))
};
