/*
 * Shows or hides the tap prompt on TapHintShown until the stored count reaches Finishes.
 */
#include "run/TapHint.h"

#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "runner/RunnerEvents.h"

TapHint* TapHint::Instance = nullptr;

void TapHint::Awake() {
  world().RegisterSlot(Instance, this);
  world().events.On<TapHintShown>(*this, [](TapHint& t, TapHintShown& e) { e.show ? t.Show() : t.Hide(); });
  SetEnabled(false);
}

void TapHint::Show() {
  World& w = world();
  const int shown = w.settings.GetInt(Key);
  if (shown >= Finishes) return;
  // Counted and flushed as the prompt appears, not when it leaves: a stored 2 becomes 3, and the
  // next Show returns early.
  w.settings.SetInt(Key, shown + 1);
  w.settings.Flush();
  showing_ = true;
  if (text_tap) text_tap->SetText(w.localization().Get(loc_string));
  if (anim_tap) {
    anim_tap->SetEnabled(true);
    anim_tap->Play("show", -1, 0.f);
  }
}

void TapHint::Hide() {
  // A withheld prompt has nothing to hide.
  if (!showing_) return;
  showing_ = false;
  if (anim_tap) anim_tap->Play("hide", -1, 0.f);
}
