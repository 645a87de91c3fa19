/*
 * Runs the click handlers only while interactable, for pointer clicks and direct calls alike.
 */
#include "engine/ui/Button.h"

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();
  return true;
}
