/*
 * Hands the services one fixed set of interstitial conditions. Start pushes it before querying the
 * cohort, so the limits are in place however late the answer comes.
 */
#include "services/ABTestLogic.h"

#include <string>

#include "engine/World.h"
#include "engine/services/Services.h"

InterstitialConditions ABTestLogic::Conditions() {
  InterstitialConditions c;
  c.firstInterstitialDelay = FirstInterstitialDelay;
  c.delayBetweenInterstitials = DelayBetweenInterstitials;
  c.gamesBetweenInterstitials = GamesBetweenInterstitials;
  c.delayAfterRewardedVideo = -1;
  c.delayBeforeFirstInterstitialOfLaunch = -1;
  c.delayAfterAppOpen = -1.0;
  return c;
}

void ABTestLogic::SetConditions() { world().services().SetInterstitialConditions(Conditions()); }

void ABTestLogic::Start() {
  SetConditions();
  // The callback captures this, so the component has to outlive the query.
  world().services().QueryCohort([this](const std::string&) { SetConditions(); });
}
