// Lives in the loader scene: requests the game scene once, at the earlier of the services'
// initialisation-finished event and the time-out. Its object survives the scene switch and
// stays idle afterwards.
#pragma once

#include "engine/Component.h"

struct SceneLoad;

class Preloader : public Component {
 public:
  float timer = 0.f;
  float forceLoadDelay = 12.f;
  // True while the game scene has not been requested; the one-shot guard of both triggers.
  bool forceLoad = true;

  void Awake() override;
  void Start() override;
  void Update() override;
  // The request made, or nullptr before it.
  const SceneLoad* request() const { return request_; }

 private:
  void RequestGameScene();
  SceneLoad* request_ = nullptr;
};
