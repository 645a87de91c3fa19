// The moment the runner is knocked down. With hearts left a short message, then the runner
// goes on from its restore point; with none left, one more attempt is offered for a rewarded
// video (hearts refilled to three, then the same restart) or skipped into the results.
//
// The panel (screen IngameStars): anims [0] the knock-down message, [1] the refill banner,
// [2]..[4] the refill's three hearts, with the states "show", "hide" and "off"; the two buttons
// carry animators with "Normal" and "Disabled". Every step below runs on scaled time.
#pragma once

#include <vector>

#include "engine/Component.h"

class Animator;
class Button;
class Text;

class IngameFail : public Component {
 public:
  static IngameFail* Instance;

  static constexpr const char* OfferPlacement = "rewardedOneMoreAttempt";
  static constexpr float MessageTime = 1.5f;  // message shown until the reset or the offer
  static constexpr float SkipDelay = 0.3f;
  static constexpr float ResetDelay = 1.5f;  // after a watched video
  static constexpr float HeartFirst = 0.5f;
  static constexpr float HeartStep = 0.15f;
  static constexpr float CameraResetDelay = 0.3f;

  std::vector<Animator*> anims;
  Text* text_kicked_stat = nullptr;
  Button* but_offer = nullptr;
  Button* but_skip = nullptr;
  // Taken from the buttons on initialisation.
  Animator* anim_offer = nullptr;
  Animator* anim_skip = nullptr;
  Text* text_offer_skip = nullptr;
  bool isReadyToNext = false;
  int heartID = 0;

  void Awake() override;

  void ShowFailStars();
  void ShowFailOffer();
  void ShowFailOfferSkip();
  void GetOffer();
  void SkipOffer();
  void ActivateOffer();
  void AnimHeart();
  void GoReset();
  void ResetCamera();

  EZ_OPS(IngameFail, EZ_OP(ShowFailOffer), EZ_OP(ShowFailOfferSkip), EZ_OP(GetOffer), EZ_OP(SkipOffer),
         EZ_OP(AnimHeart), EZ_OP(GoReset), EZ_OP(ResetCamera))

 private:
  void OfferClosed(bool watched);
};
