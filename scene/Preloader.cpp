#include "scene/Preloader.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/services/Services.h"
#include "scene/GameScenes.h"

void Preloader::Awake() { gameObject().dontDestroyOnLoad = true; }

void Preloader::Start() {
  timer = 0.f;
  forceLoad = true;
  // The object outlives every scene and the services are the world's, so `this` stays valid
  // for as long as the event can arrive.
  world().services().SubscribeInitFinished([this] {
    if (!forceLoad) return;
    forceLoad = false;
    RequestGameScene();
  });
}

void Preloader::Update() {
  if (!forceLoad) return;
  timer += world().time.deltaTime;
  if (timer > forceLoadDelay) {
    forceLoad = false;
    RequestGameScene();
  }
}

void Preloader::RequestGameScene() { request_ = &world().scenes.LoadSceneAsync(SceneGame); }
