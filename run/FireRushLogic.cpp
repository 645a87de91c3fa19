/*
 * Shows and hides the fire-rush bar on FireRushShown and drains it in Update while isActive is
 * set. An empty bar does not clear isActive; only HideFireRush and Awake do.
 */
#include "run/FireRushLogic.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "presentation/CameraManager.h"
#include "run/UIManager.h"
#include "runner/RunnerEvents.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

Slider* FireRushLogic::slider = nullptr;
bool FireRushLogic::isActive = false;

void FireRushLogic::Awake() {
  // The flag is static and would otherwise carry a rush over into a new instance.
  isActive = false;
  world().events.On<FireRushShown>(*this, [](FireRushLogic&, FireRushShown& e) { e.on ? ShowFireRush() : HideFireRush(); });
  if (Slider* found = gameObject().GetComponentInChildren<Slider>(true)) world().RegisterSlot(slider, found);
}

void FireRushLogic::ShowFireRush() {
  UIManager::ShowUI(UIManager::id::IngameFireRush);
  if (CameraManager::Instance) CameraManager::Instance->SetFollowOffset(StaticValues::CameraFireRushOffset, true);
  if (slider) {
    const int upgrade = GameData::data ? GameData::data->lvls[1] : 0;
    // The new maximum is set first, because the fill on the next line reads it back. Without
    // GameData the upgrade counts as 0.
    slider->maxValue = StaticValues::FireRushLength + StaticValues::FireRushIncremental * float(upgrade);
    slider->SetValue(slider->maxValue);
  }
  isActive = true;
}

void FireRushLogic::HideFireRush() {
  UIManager::HideUI(UIManager::id::IngameFireRush);
  if (CameraManager::Instance) {
    // Without GameData the run counts as no chase and gets the general offset.
    const bool chase = GameData::data && GameData::data->ChaseMode;
    CameraManager::Instance->SetFollowOffset(
        chase ? StaticValues::CameraIngameOffset_far : StaticValues::CameraIngameOffset_gen, true);
  }
  isActive = false;
}

void FireRushLogic::Update() {
  if (isActive && slider) slider->SetValue(slider->value() - world().time.deltaTime);
}
