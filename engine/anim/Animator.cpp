/*
 * Plays a controller by keeping a state index and a normalised time per layer. Advance moves the
 * layers on one by one, and writes the pose only once all of them have settled. Parameters of
 * every type sit in one float array, indexed as in the controller, which the setters write, Holds
 * tests and Fire resets. Play, Fire and Rebind all start a state through Enter, whose entry
 * counter tells a running AdvanceLayer that its state was replaced. This matters because event
 * receivers run in the middle of an advance and may call back into the animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/render/RenderComponent.h"

namespace {
// How many of the points e, e + 1, e + 2, ... (just e unless loop) lie in (a, b], or [a, b]
// when inclusive. Capped so a huge step cannot flood a component with one event.
int Crossings(double a, double b, double e, bool loop, bool inclusive) {
  // Time that ran backwards, from a negative speed or step, crosses nothing.
  if (b < a) return 0;
  if (!loop) return ((inclusive ? e >= a : e > a) && e <= b) ? 1 : 0;
  // Counts the whole k >= 0 for which e + k lies in the interval. From a = 0.9 to b = 2.3 with e =
  // 0.25, kmin is 1 and kmax is 2: two crossings, at 1.25 and 2.25.
  const double kmax = std::floor(b - e);
  // A point exactly at a belongs to the advance that ended there, so floor + 1 steps past it; ceil
  // keeps it for a state just entered.
  const double kmin = std::max(0.0, inclusive ? std::ceil(a - e) : std::floor(a - e) + 1.0);
  return int(std::clamp(kmax - kmin + 1.0, 0.0, 64.0));
}

bool AnyVisible(const GameObject& o) {
  // An inactive object rules out its whole branch, so its children are not searched.
  if (!o.activeInHierarchy()) return false;
  for (const auto& c : o.components())
    if (auto* r = ComponentCast<const RenderComponent>(c.get()); r && r->isVisible()) return true;
  for (const Transform* child : o.transform.children())
    if (AnyVisible(child->gameObject())) return true;
  return false;
}
}  // namespace

void Animator::Awake() { world().animation().Register(*this); }
void Animator::OnDestroy() { world().animation().Unregister(*this); }

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  Rebind();
}

void Animator::SetController(const std::string& name) { SetController(world().animation().Controller(name)); }

void Animator::Rebind() {
  if (!controller_) {
    layers_.clear();
    values_.clear();
    return;
  }
  // Layers that survive the resize keep their entries count, so a rebind from inside an event
  // still shows as a change to the advance that is running.
  layers_.resize(controller_->layers.size());
  for (size_t i = 0; i < layers_.size(); ++i) {
    const AnimLayer& def = controller_->layers[i];
    LayerState& l = layers_[i];
    l.previous = -1;
    l.weight = def.defaultWeight;
    if (def.states.empty())
      l.state = -1;
    else
      Enter(l, def.defaultState, 0.f);
  }
  values_.resize(controller_->parameters.size());
  for (size_t i = 0; i < values_.size(); ++i) values_[i] = controller_->parameters[i].defaultValue;
  // A rig set later binds on its first advance, perhaps during a run: room for it now.
  bindings_.reserve(controller_->bones.size());
  if (rig) AnimationPose::Bind(*this, *rig);
}

// Looks up by name only; the parameter's type is not checked. The index is negative when there is
// no controller or no such name, and callers must test it.
int Animator::Parameter(std::string_view name, const char* use) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0)
    Log::Warning("%s: %s: the animator has no parameter %.*s", gameObject().name.c_str(), use,
                 int(name.size()), name.data());
  return i;
}

// The value stays 1 across frames until a transition that tests it fires, or it is reset. Setting
// it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, "SetTrigger"); i >= 0) values_[size_t(i)] = 1.f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, "ResetTrigger"); i >= 0) values_[size_t(i)] = 0.f;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, "SetBool"); i >= 0) values_[size_t(i)] = value ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Parameter(name, "GetBool");
  return i >= 0 && values_[size_t(i)] != 0.f;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, "SetFloat"); i >= 0) values_[size_t(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, "GetFloat");
  return i >= 0 ? values_[size_t(i)] : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, "SetInteger"); i >= 0) values_[size_t(i)] = float(value);
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, "GetInteger");
  // Truncates towards zero: a float parameter at 2.7 reads as 2.
  return i >= 0 ? int(values_[size_t(i)]) : 0;
}

// Leaves the cross-fade fields alone, so the caller settles them first. Entering the state already
// playing counts as a new entry too.
void Animator::Enter(LayerState& l, int state, float normalizedTime) {
  l.state = state;
  l.time = normalizedTime;
  l.fresh = true;
  ++l.entries;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const int count = layerCount();
  int found = -1;
  // Without a controller the count is 0 and the body never runs, so controller_ is not
  // dereferenced. A layer past the end also finds nothing and ends in the warning.
  for (int i = layer < 0 ? 0 : layer; i < (layer < 0 ? count : std::min(layer + 1, count)) && found < 0; ++i)
    if (controller_->FindState(i, state) >= 0) found = i;
  if (found < 0) {
    Log::Warning("%s: the animator has no state %.*s", gameObject().name.c_str(), int(state.size()),
                 state.data());
    return;
  }
  LayerState& l = layers_[size_t(found)];
  // Drops a cross-fade in progress; otherwise the old state would still be mixed into the new one.
  l.previous = -1;
  Enter(l, controller_->FindState(found, state), normalizedTime);
}

int Animator::layerCount() const { return controller_ ? int(layers_.size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) const {
  return controller_ ? controller_->FindLayer(name) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[size_t(layer)].weight = math::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[size_t(layer)].weight : 0.f;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[size_t(layer)].state < 0) return {};
  const LayerState& l = layers_[size_t(layer)];
  const AnimState& s = controller_->layers[size_t(layer)].states[size_t(l.state)];
  // The name is a view into the controller's string, so it must not outlive the controller.
  return {s.name, l.state, float(l.time), s.length, s.loop, s.speed};
}

bool Animator::IsInState(int layer, std::string_view name) const {
  const AnimatorStateInfo info = GetCurrentStateInfo(layer);
  // Comparing indices lets both the short name and the full path match. The index test comes
  // first, as it also rules out a null controller.
  return info.index >= 0 && info.index == controller_->FindState(layer, name);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[size_t(layer)].previous >= 0;
}

bool Animator::ShouldAdvance() const {
  return cullingMode == CullingMode::AlwaysAnimate || AnyVisible(gameObject());
}

void Animator::Update(float dt) { Advance(dt * speed); }

void Animator::Deliver(const std::string& op) {
  GameObject& o = gameObject();
  // Indexed, with the size read again each time, because an operation may add components while the
  // loop runs.
  for (size_t i = 0; i < o.components().size(); ++i) o.components()[i]->CallOp(op);
}

bool Animator::Holds(const AnimTransition& t) const {
  // A transition without conditions holds at once, leaving only its exit time, if any, to delay
  // it.
  for (const AnimCondition& c : t.conditions) {
    const float v = values_[size_t(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case AnimCondition::Mode::If:
        ok = v != 0.f;
        break;
      case AnimCondition::Mode::IfNot:
        ok = v == 0.f;
        break;
      case AnimCondition::Mode::Greater:
        ok = v > c.threshold;
        break;
      case AnimCondition::Mode::Less:
        ok = v < c.threshold;
        break;
      case AnimCondition::Mode::Equals:
        ok = v == c.threshold;
        break;
      case AnimCondition::Mode::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::Fire(const AnimTransition& t, LayerState& l) {
  for (const AnimCondition& c : t.conditions)
    if (controller_->parameters[size_t(c.parameter)].type == AnimParameter::Type::Trigger)
      values_[size_t(c.parameter)] = 0.f;
  if (t.duration > 0.f && l.state >= 0) {
    // Must be copied before Enter overwrites state and time. If a fade was already running, its
    // older state is dropped and the new fade starts from the current one.
    l.previous = l.state;
    l.previousTime = l.time;
    l.fade = 0.f;
    l.fadeDuration = t.duration;
  } else {
    l.previous = -1;
  }
  Enter(l, t.to, 0.f);
}

void Animator::AdvanceLayer(int index, float dt) {
  const AnimatorController* ctrl = controller_.get();
  const AnimLayer& def = ctrl->layers[size_t(index)];
  LayerState& l = layers_[size_t(index)];
  if (l.state < 0) return;
  const AnimState& s = def.states[size_t(l.state)];
  const double before = l.time;
  // dt already includes the animator's speed. With dt 0.5, state speed 2 and length 4, the time
  // moves on by 0.25 of a cycle.
  const double after = before + double(dt) * s.speed / s.length;
  l.time = after;
  if (l.previous >= 0) {
    const AnimState& p = def.states[size_t(l.previous)];
    l.previousTime += double(dt) * p.speed / p.length;
    // The fade runs in seconds, regardless of the states' speeds, and takes the absolute step so
    // that it also finishes when playing backwards.
    l.fade += std::abs(dt);
    if (l.fade >= l.fadeDuration) l.previous = -1;
  }
  const bool inclusive = l.fresh;
  // Cleared before any delivery: a receiver that calls Play sets it again, and clearing it later
  // would lose the new state's starting events.
  l.fresh = false;
  const unsigned entries = l.entries;
  for (const AnimEvent& e : s.events)
    for (int n = Crossings(before, after, e.time, s.loop, inclusive); n > 0; --n) {
      Deliver(e.op);
      // The receiver may have switched states or controllers: what follows belongs to them.
      if (controller_.get() != ctrl || l.entries != entries) return;
    }
  for (const AnimTransition& t : def.transitions) {
    if (t.from >= 0 && t.from != l.state) continue;
    if (t.from < 0 && t.to == l.state && !t.canTransitionToSelf) continue;
    // A looped state reaches its exit time once per cycle; a single one stays past it.
    const bool exitReached =
        s.loop ? Crossings(before, after, t.exitTime, true, inclusive) > 0 : after >= t.exitTime;
    // With exit time 0.75, a looped state whose condition turns true at 0.8 waits until 1.75; a
    // trigger stays set meanwhile.
    if ((t.hasExitTime && !exitReached) || !Holds(t)) continue;
    Fire(t, l);
    // The times measured above belong to the state just left, so no further transition may be
    // judged by them.
    break;
  }
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  const AnimatorController* ctrl = controller_.get();
  for (int i = 0; i < int(layers_.size()); ++i) {
    AdvanceLayer(i, dt);
    // After a swap the remaining indices refer to new layers, which start with the next advance.
    if (controller_.get() != ctrl) return;
  }
  if (rig) AnimationPose::Apply(*this, *rig);
}

float Animator::FadeWeight(const LayerState& l) const {
  // The current state's share: 0.1 s into a 0.4 s fade gives 0.25, and 1 when nothing is fading.
  return l.previous >= 0 && l.fadeDuration > 0.f ? math::Clamp01(l.fade / l.fadeDuration) : 1.f;
}

bool Animator::GetCurve(std::string_view name, Vec4& out) const {
  const int ci = controller_ ? controller_->FindCurve(name) : -1;
  if (ci < 0) return false;
  bool found = false;
  for (size_t i = 0; i < layers_.size(); ++i) {
    const LayerState& l = layers_[i];
    const float w = i == 0 ? 1.f : l.weight;
    // The first layer that has the curve is taken whole, even at weight 0; after that a weightless
    // layer could change nothing.
    if (l.state < 0 || (found && w <= 0.f)) continue;
    const auto& states = controller_->layers[i].states;
    const AnimState& cur = states[size_t(l.state)];
    const int cc = cur.curveOfName[size_t(ci)];
    const int pc = l.previous >= 0 ? states[size_t(l.previous)].curveOfName[size_t(ci)] : -1;
    if (cc < 0 && pc < 0) continue;
    Vec4 v = cc >= 0
                 ? AnimationPose::Sample(cur.curves[size_t(cc)], AnimationPose::ClipTime(l.time, cur.loop))
                 : Vec4(0.f);
    if (pc >= 0) {
      const AnimState& prev = states[size_t(l.previous)];
      const Vec4 pv =
          AnimationPose::Sample(prev.curves[size_t(pc)], AnimationPose::ClipTime(l.previousTime, prev.loop));
      // Mixes only when both states have the curve; a curve found in just one is used at full
      // value, not faded against zero.
      v = cc >= 0 ? glm::mix(pv, v, FadeWeight(l)) : pv;
    }
    // With 2 from the layers below and 6 here at weight 0.25, the result is 3. When no layer has
    // the curve, out is left untouched.
    out = found ? glm::mix(out, v, w) : v;
    found = true;
  }
  return found;
}
