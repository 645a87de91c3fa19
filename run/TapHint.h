// The prompt that tells a new player to tap while the timing bar's needle swings: shown from
// the bar's rise to its stop in the player's first finishes only. The finishes it was shown
// in are counted in the stored settings ("tapHint"), so a restart does not teach again.
#pragma once

#include <string>

#include "engine/Component.h"

class Animator;
class Text;

class TapHint : public Component {
 public:
  static TapHint* Instance;
  static constexpr int Finishes = 3;
  static constexpr const char* Key = "tapHint";

  Text* text_tap = nullptr;
  Animator* anim_tap = nullptr;
  std::string loc_string = "tap_hint";

  void Awake() override;
  // The bar has risen: the prompt, while fewer than Finishes finishes have shown it.
  void Show();
  // The needle stopped.
  void Hide();
  bool showing() const { return showing_; }

 private:
  bool showing_ = false;
};
