/*
 * Shows or hides the help screen on HelpShown. When a message is asked for, Show also starts the
 * timer text through Go and schedules HideTimer after GoTime.
 */
#include "run/HelpLogic.h"

#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "run/UIManager.h"
#include "runner/RunnerEvents.h"

HelpLogic* HelpLogic::Instance = nullptr;

void HelpLogic::Awake() {
  world().RegisterSlot(Instance, this);
  world().events.On<HelpShown>(*this, [](HelpLogic& h, HelpShown& e) {
    if (e.show) h.Show(e.message);
    else UIManager::HideUI(UIManager::id::Help);
  });
  SetEnabled(false);
}

void HelpLogic::Show(bool showMessage) {
  if (AudioManager::Instance) AudioManager::Instance->PlayReady();
  UIManager::ShowUI(UIManager::id::Help);
  if (anim_help) anim_help->Play("show", -1, 0.f);
  if (!showMessage) return;
  Go();
  Invoke("HideTimer", GoTime);
}

void HelpLogic::Go() {
  if (anim_timer) anim_timer->Play("show", -1, 0.f);
  if (text_timer) text_timer->SetText(world().localization().Get(loc_string));
}

// Plays out the timer text only; the help screen stays up until HelpShown arrives with show false
// or HideHelp is called.
void HelpLogic::HideTimer() {
  if (anim_timer) anim_timer->Play("hide", -1, 0.f);
}

void HelpLogic::HideHelp() { UIManager::HideUI(UIManager::id::Help); }
