/*
 * Runs a countdown in Update that is switched on by StartCheck and off by StopCheck, with the
 * component's enabled flag as the only running state.
 */
#include "runner/StartControl.h"

#include "engine/World.h"
#include "run/HelpLogic.h"
#include "run/UIManager.h"

StartControl* StartControl::Instance = nullptr;

void StartControl::Awake() {
  world().RegisterSlot(Instance, this);
  SetEnabled(false);
}

void StartControl::StartCheck(bool showMessage) {
  if (HelpLogic::Instance) HelpLogic::Instance->Show(showMessage);
  // Without the message the count starts at 1, leaving 3 - 1 = 2 s.
  timer = showMessage ? 0.f : 1.f;
  SetEnabled(true);
}

void StartControl::StopCheck() {
  if (!enabled()) return;
  SetEnabled(false);
  UIManager::HideUI(UIManager::id::Help);
}

void StartControl::Update() {
  timer += world().time.deltaTime;
  if (timer > HintTime) StopCheck();
}
