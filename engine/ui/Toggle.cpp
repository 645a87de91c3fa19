/*
 * SetIsOn stores the state and updates the graphic before invoking listeners, so handlers find the
 * toggle already switched.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (graphic) graphic->SetEnabled(on);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}
