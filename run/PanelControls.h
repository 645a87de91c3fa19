// What the in-run panels (the fail screen, the results) do to their parts and buttons: a part
// plays a state from its start; a button is pressable and shown ("Normal") or neither
// ("Disabled"). Missing parts are passed over.
#pragma once

#include <cstddef>
#include <vector>

class Animator;
class Button;

namespace panel {

void Play(const std::vector<Animator*>& parts, size_t part, const char* state);
void Play(Animator* part, const char* state);
void SetButton(Button* button, Animator* anim, bool on);

}  // namespace panel
