// Sets, once when the game scene starts, when the services may show interstitials, then asks
// for the player's cohort. Every cohort gets the same game: the answer only sets the same
// conditions again.
#pragma once

#include "engine/Component.h"
#include "engine/services/InterstitialConditions.h"

class ABTestLogic : public Component {
 public:
  static constexpr int FirstInterstitialDelay = 45;
  static constexpr int DelayBetweenInterstitials = 40;
  static constexpr int GamesBetweenInterstitials = 3;

  static InterstitialConditions Conditions();

  void Start() override;

 private:
  void SetConditions();
};
