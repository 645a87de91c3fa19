/*
 * Checks with the world's services before each video request and tells the caller by the return
 * value whether one was made. Awake must run first, since it records the load time that
 * IsRewardedReady measures from.
 */
#include "services/AdsManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/services/Services.h"
#include "state/StaticValues.h"

AdsManager* AdsManager::Instance = nullptr;

void AdsManager::Awake() {
  world().RegisterSlot(Instance, this);
  sceneLoadedTime = world().time.unscaledTime;
}

bool AdsManager::IsRewardedReady() const {
  return world().services().IsRewardedVideoAvailable() &&
         world().time.unscaledTime - sceneLoadedTime > StaticValues::RewardAdDisplayDelay;
}

bool AdsManager::ShowRewarded(const char* placement, Closed onClosed, bool sceneDelay) {
  if (!(sceneDelay ? IsRewardedReady() : world().services().IsRewardedVideoAvailable())) {
    Log::Info("NO RV AVAILABLE");
    // onClosed is dropped without running here, so the caller has to react to the false itself.
    return false;
  }
  Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("video", world().time.time).Str("placement", placement).End();
  world().services().ShowRewardedVideo(placement, [done = std::move(onClosed)](bool watched, const std::string&) {
    if (!watched) Log::Info("RV SKIPPED");
    // Runs after a skipped video too, with false.
    done(watched);
  });
  return true;
}

void AdsManager::ButtonShown(const char* placement) { world().services().RewardedButtonShown(placement); }

bool AdsManager::ShowInterstitial(std::function<void()> onClosed) {
  Services& services = world().services();
  if (!services.IsInterstitialAvailable()) return false;
  services.ShowInterstitial(std::move(onClosed));
  return true;
}
