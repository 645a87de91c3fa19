/*
 * Builds the scale and slide animations for screens and their parts in code and registers each set
 * under a controller name that animators then refer to. Small helpers stack up the data: a key is
 * one pose, a state is one track of keys, and a controller is one layer of states on a single
 * bone. Key times run from 0 to 1 as fractions of the state's length, so a state can be made
 * faster or slower by its length alone.
 */
#include "scene/ScreenAnimations.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"

namespace {

constexpr float Slide = 1200.f;  // reference units: past the edge of a 1080-wide screen

// Scale is uniform and only x can be offset. Leaving x out still writes a position of zero, which
// matters wherever the position channel is keyed.
AnimKey Key(float t, float scale, float x = 0.f) {
  AnimKey k;
  k.t = t;
  k.scale = Vec3(scale);
  k.position = Vec3(x, 0.f, 0.f);
  return k;
}

// Every state keys position and scale of the root, so no state depends on the pose another
// one left behind. A hidden screen ends at scale 0: nothing drawn, nothing hit.
// Parts laid out inside a screen key their scale alone, keeping the layout's position.
AnimState State(const char* name, float length, std::vector<AnimKey> keys,
                uint8_t channels = AnimTrack::Position | AnimTrack::Scale) {
  AnimState s;
  s.name = name;
  s.length = length;
  AnimTrack track;
  // Index into the controller's bone list, which holds one entry, so 0 is the sole valid value
  // here.
  track.bone = 0;
  // With Scale alone, the zero position that each key carries is not applied. Keying it too would
  // pull a laid-out part away from its place.
  track.channels = channels;
  track.keys = std::move(keys);
  s.tracks.push_back(std::move(track));
  return s;
}

// A controller of the root bone alone with one layer of the states.
std::shared_ptr<AnimatorController> Controller(const char* name, std::vector<AnimState> states) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  c->bones = {""};
  AnimLayer layer;
  layer.name = "Base";
  layer.states = std::move(states);
  c->layers.push_back(std::move(layer));
  c->Finalize();
  return c;
}

// The hiding states keep the screen visible until 0.99 of their length and collapse it only in the
// last hundredth. For "hide" that means shrinking to 0.85 by 0.198 s, then to 0 in the final 2 ms;
// the sliding ones stay at full size until they are off to the side.
std::shared_ptr<AnimatorController> ScreenStates() {
  return Controller(ScreenController,
                    {State("hide", 0.2f, {Key(0.f, 1.f), Key(0.99f, 0.85f), Key(1.f, 0.f)}),
                     State("show", 0.3f, {Key(0.f, 0.8f), Key(0.6f, 1.05f), Key(1.f, 1.f)}),
                     State("show_l", 0.3f, {Key(0.f, 1.f, -Slide), Key(1.f, 1.f)}),
                     State("show_r", 0.3f, {Key(0.f, 1.f, Slide), Key(1.f, 1.f)}),
                     State("hide_l", 0.3f, {Key(0.f, 1.f), Key(0.99f, 1.f, -Slide), Key(1.f, 0.f, -Slide)}),
                     State("hide_r", 0.3f, {Key(0.f, 1.f), Key(0.99f, 1.f, Slide), Key(1.f, 0.f, Slide)})});
}

// A marker stands where the line lays it out: its states pulse its scale alone.
std::shared_ptr<AnimatorController> Marker() {
  constexpr uint8_t scale = AnimTrack::Scale;
  AnimState active = State("active", 0.8f, {Key(0.f, 1.f), Key(0.5f, 1.25f), Key(1.f, 1.f)}, scale);
  // The first and last keys are both 1, so the loop restarts without a visible jump. Keep them
  // equal when changing the pulse.
  active.loop = true;
  return Controller(ProgressMarkerController,
                    {State("stay", 0.1f, {Key(0.f, 1.f), Key(1.f, 1.f)}, scale), std::move(active)});
}

std::shared_ptr<AnimatorController> PanelPart() {
  // The last key decides what remains: "off", "hide" and "hide2" leave the part at 0, "show",
  // "show2" and "stay" at 1, and "zoom" leaves it enlarged at 1.15.
  constexpr uint8_t scale = AnimTrack::Scale;
  return Controller(PanelPartController, {State("off", 0.1f, {Key(0.f, 0.f), Key(1.f, 0.f)}, scale),
                                          State("show", 0.25f, {Key(0.f, 0.f), Key(0.6f, 1.15f), Key(1.f, 1.f)}, scale),
                                          State("hide", 0.2f, {Key(0.f, 1.f), Key(1.f, 0.f)}, scale),
                                          State("stay", 0.1f, {Key(0.f, 1.f), Key(1.f, 1.f)}, scale),
                                          State("hide2", 0.15f, {Key(0.f, 1.f), Key(0.4f, 1.2f), Key(1.f, 0.f)}, scale),
                                          State("show2", 0.25f, {Key(0.f, 0.f), Key(0.6f, 1.3f), Key(1.f, 1.f)}, scale),
                                          State("zoom", 0.4f, {Key(0.f, 1.f), Key(0.5f, 1.35f), Key(1.f, 1.15f)}, scale)});
}

// Laid out at its holder's centre, so the position keys are offsets from the layout's place.
std::shared_ptr<AnimatorController> PanelSlide() {
  // Negative x is to the left. Only "left" ends away from the centre; "off" and "show" key x as 0,
  // so playing either brings the panel back.
  constexpr float Aside = -220.f;
  return Controller(PanelSlideController, {State("off", 0.1f, {Key(0.f, 0.f), Key(1.f, 0.f)}),
                                           State("show", 0.25f, {Key(0.f, 0.f), Key(0.6f, 1.15f), Key(1.f, 1.f)}),
                                           State("left", 0.25f, {Key(0.f, 1.f), Key(1.f, 1.f, Aside)})});
}

// A disabled button is scaled to nothing rather than dimmed. "Normal" grows it from 0.6, passing
// 1.08 at 0.175 s before settling at 1.
std::shared_ptr<AnimatorController> ButtonStates() {
  constexpr uint8_t scale = AnimTrack::Scale;
  return Controller(ButtonController, {State("Disabled", 0.1f, {Key(0.f, 0.f), Key(1.f, 0.f)}, scale),
                                       State("Normal", 0.25f, {Key(0.f, 0.6f), Key(0.7f, 1.08f), Key(1.f, 1.f)}, scale)});
}

// The bump starts and ends at the resting size, so it can be played for each change without the
// counter growing over time.
std::shared_ptr<AnimatorController> Counter() {
  constexpr uint8_t scale = AnimTrack::Scale;
  return Controller(CounterController, {State("stay", 0.1f, {Key(0.f, 1.f), Key(1.f, 1.f)}, scale),
                                        State("show3", 0.25f, {Key(0.f, 1.f), Key(0.4f, 1.25f), Key(1.f, 1.f)}, scale)});
}

// Here "stay" holds the word hidden at scale 0, unlike the counter's and the panel part's "stay",
// which hold full size.
std::shared_ptr<AnimatorController> Word() {
  constexpr uint8_t scale = AnimTrack::Scale;
  return Controller(WordController, {State("stay", 0.1f, {Key(0.f, 0.f), Key(1.f, 0.f)}, scale),
                                     State("show", 0.3f, {Key(0.f, 0.f), Key(0.5f, 1.3f), Key(1.f, 1.f)}, scale)});
}

// A skin case or a tab: raised while selected.
std::shared_ptr<AnimatorController> SelectStates() {
  // Each state starts at the scale where the other ends, 1 or 1.08, so switching between them is
  // continuous. Changing the raised size means changing both.
  constexpr uint8_t scale = AnimTrack::Scale;
  return Controller(SelectController, {State("unselect", 0.15f, {Key(0.f, 1.08f), Key(1.f, 1.f)}, scale),
                                       State("select", 0.2f, {Key(0.f, 1.f), Key(0.6f, 1.12f), Key(1.f, 1.08f)}, scale)});
}

// A bubble that pops up, stays a moment and goes.
std::shared_ptr<AnimatorController> BubbleStates() {
  // Over 1.6 s the bubble peaks at 0.16 s, settles at 0.24 s, holds until 1.36 s and is back to 0
  // at the end, so it needs no separate hiding state.
  constexpr uint8_t scale = AnimTrack::Scale;
  return Controller(BubbleController, {State("off", 0.1f, {Key(0.f, 0.f), Key(1.f, 0.f)}, scale),
                                       State("show", 1.6f,
                                             {Key(0.f, 0.f), Key(0.1f, 1.15f), Key(0.15f, 1.f), Key(0.85f, 1.f),
                                              Key(1.f, 0.f)},
                                             scale)});
}

}  // namespace

// Each name must be paired with the builder that uses the same constant, since AnimatePart picks a
// controller by name alone.
void RegisterScreenAnimations(World& world) {
  world.animation().AddController(ScreenController, ScreenStates());
  world.animation().AddController(ProgressMarkerController, Marker());
  world.animation().AddController(PanelPartController, PanelPart());
  world.animation().AddController(PanelSlideController, PanelSlide());
  world.animation().AddController(ButtonController, ButtonStates());
  world.animation().AddController(CounterController, Counter());
  world.animation().AddController(WordController, Word());
  world.animation().AddController(SelectController, SelectStates());
  world.animation().AddController(BubbleController, BubbleStates());
}

// The object is its own rig, so the keys drive its own transform and its children scale along with
// it. Each call adds another Animator, so call it once per object; the returned one can be set up
// further.
Animator& AnimatePart(GameObject& o, const char* controller) {
  Animator& a = o.AddComponent<Animator>();
  a.SetController(controller);
  a.rig = &o.transform;
  return a;
}
