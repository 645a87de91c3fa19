/*
 * A requested scene switch runs as a chain of delayed calls: a wait, then a background load held
 * back from activating, then its release through the shared load handle. Apart from that, enabling
 * and disabling the component opens and closes its subscription to scene-loaded reports.
 */
#include "scene/ScenesManager.h"

#include "engine/World.h"
#include "meta/MainMenu.h"
#include "run/UIManager.h"

ScenesManager* ScenesManager::Instance = nullptr;

void ScenesManager::Awake() { world().RegisterSlot(Instance, this); }

void ScenesManager::OnEnable() {
  // Zero means not subscribed, so enabling again while subscribed adds no second callback.
  if (!subscription_) subscription_ = world().scenes.OnSceneLoaded([this](int index) { OnSceneLoaded(index); });
}

void ScenesManager::OnDisable() {
  if (subscription_) world().scenes.Unsubscribe(subscription_);
  subscription_ = 0;
}

void ScenesManager::OnSceneLoaded(int) {
  world().time.timeScale = 1.f;
  UIManager::ShowUI(UIManager::id::Waiting, true);
  UIManager::ShowUI(UIManager::id::RewardAnimationHUD, false);
  Invoke("UpdateMenu", 1.f);
}

void ScenesManager::UpdateMenu() {
  if (MainMenu::Instance) MainMenu::Instance->Show();
}

int ScenesManager::CurrentScene() const { return world().scenes.activeScene(); }
const std::string& ScenesManager::CurrentSceneName() const { return world().scenes.activeSceneName(); }

void ScenesManager::loadScene(int scene) {
  // StartLoad reads this only when it runs, so another call within the half second changes which
  // scene gets loaded.
  scene_name = scene;
  Invoke("StartLoad", 0.5f);
}

void ScenesManager::StartLoad() {
  ao = &world().scenes.LoadSceneAsync(scene_name);
  ao->allowSceneActivation = false;
  Invoke("ActivateScene", 1.f);
}

void ScenesManager::ActivateScene() {
  if (ao) ao->allowSceneActivation = true;
}

void ScenesManager::loadScene(int scene, bool) { world().scenes.LoadScene(scene); }
