// What an advert currently covers the screen with. The services own it; the window front end
// draws it (countdown, placement, close button) and forwards a close tap to
// Services::CloseOverlay. Headless it exists all the same, so tests can close it early.
#pragma once

#include <string>

struct AdOverlay {
  enum class Kind { None, RewardedVideo, Interstitial };

  Kind kind = Kind::None;
  std::string placement;     // the rewarded video's placement; empty for an interstitial
  float secondsLeft = 0.f;   // until the advert completes on its own
  bool closeButton = false;  // a close tap is accepted

  bool playing() const { return kind != Kind::None; }
};
