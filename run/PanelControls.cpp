/*
 * Forwards the panels' parts and buttons to their animators, checking index and pointer
 * separately, so a short list or an empty slot does nothing.
 */
#include "run/PanelControls.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"

namespace panel {

void Play(const std::vector<Animator*>& parts, size_t part, const char* state) {
  if (part < parts.size()) Play(parts[part], state);
}

void Play(Animator* part, const char* state) {
  if (part) part->Play(state, -1, 0.f);
}

void SetButton(Button* button, Animator* anim, bool on) {
  if (button) button->interactable = on;
  if (anim) anim->Play(on ? "Normal" : "Disabled", -1, 0.f);
}

}  // namespace panel
