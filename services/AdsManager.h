// The one way every offer asks for a rewarded video. A request is made only when the services
// have a video and more than RewardAdDisplayDelay real seconds have passed since the game scene
// loaded, or, for an offer that keeps a delay of its own (the upgrades' panel timer), when the
// services have a video; otherwise "NO RV AVAILABLE" is logged and nothing is asked. A video closed without
// being watched logs "RV SKIPPED". The offer itself disables its button before asking and
// enables it again when nothing was asked or the video was skipped.
//
// Also the end-of-level interstitial: shown when the services have one under their display
// conditions, otherwise the caller goes on at once; and the notice that an offer is in front of
// the player.
//
// Lives in the game scene, so its initialisation is the scene's load.
#pragma once

#include <functional>

#include "engine/Component.h"

class AdsManager : public Component {
 public:
  static AdsManager* Instance;

  using Closed = std::function<void(bool watched)>;

  // Real time (World clock) at which the game scene loaded.
  double sceneLoadedTime = 0.0;

  void Awake() override;

  bool IsRewardedReady() const;
  // True when the video was asked for; onClosed then runs when it closes. False (and
  // "NO RV AVAILABLE") when it was not. sceneDelay false: the offer has waited its own delay
  // instead of the scene's.
  bool ShowRewarded(const char* placement, Closed onClosed, bool sceneDelay = true);
  // An offer of this placement was put in front of the player.
  void ButtonShown(const char* placement);
  // True when an interstitial is shown; onClosed then runs when it closes. False when none is
  // available: nothing runs and the caller goes on.
  bool ShowInterstitial(std::function<void()> onClosed);
};
