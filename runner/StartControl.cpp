/*
 * Raises the help events and counts scaled time between them, with the enabled flag marking a
 * running count.
 */
#include "runner/StartControl.h"

#include "engine/World.h"
#include "runner/RunnerEvents.h"

StartControl* StartControl::Instance = nullptr;

void StartControl::Awake() {
  world().RegisterSlot(Instance, this);
  SetEnabled(false);
}

void StartControl::StartCheck(bool showMessage) {
  world().events.Raise(HelpShown{true, showMessage});
  // Starting at 1 leaves two of HintTime's three seconds.
  timer = showMessage ? 0.f : 1.f;
  SetEnabled(true);
}

void StartControl::StopCheck() {
  if (!enabled()) return;
  SetEnabled(false);
  world().events.Raise(HelpShown{false});
}

void StartControl::Update() {
  timer += world().time.deltaTime;
  if (timer > HintTime) StopCheck();
}
