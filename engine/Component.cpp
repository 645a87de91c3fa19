/*
 * Gives components their named operations, enable switching and timed calls. A name is compared in
 * turn with the entries of the table that Ops or BoolOps returns, and an unknown one gives null.
 * Scheduling looks the name up once and hands the scheduler the function itself. Nearly everything
 * goes through object_, so a component must be attached first.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

Transform& Component::transform() const { return object_->transform; }
World& Component::world() const { return object_->world(); }

namespace {
template <class Entry>
const Entry* Named(const Entry* ops, size_t n, std::string_view name) {
  for (size_t i = 0; i < n; ++i)
    if (name == ops[i].name) return &ops[i];
  return nullptr;
}
}  // namespace

OpFn Component::FindOp(std::string_view name) const {
  size_t n = 0;
  const OpEntry* ops = Ops(n);
  const OpEntry* e = Named(ops, n, name);
  return e ? e->fn : nullptr;
}

bool Component::CallOp(std::string_view name) {
  OpFn fn = FindOp(name);
  if (fn) fn(*this);
  return fn != nullptr;
}

BoolOpFn Component::FindBoolOp(std::string_view name) const {
  size_t n = 0;
  const BoolOpEntry* ops = BoolOps(n);
  const BoolOpEntry* e = Named(ops, n, name);
  return e ? e->fn : nullptr;
}

// The base FixedUpdate, Update and LateUpdate land here, so an override that calls its base
// version is marked idle too.
void Component::Idle(Call call) {
  idle_ |= static_cast<unsigned char>(1u << call);
  object_->world().idleFound_ = true;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  activeAndEnabled_ = on && object_->activeInHierarchy();
  // While the object is inactive or Awake has not run, only the flags change.
  if (!object_->activeInHierarchy() || !awake_) return;
  if (on && !live_) {
    // Set before the callback, so an OnEnable that disables the component again still gets its
    // OnDisable.
    live_ = true;
    OnEnable();
  } else if (!on && live_) {
    live_ = false;
    OnDisable();
  }
}

void Component::Invoke(const char* op, float delay) { InvokeRepeating(op, delay, -1.f); }

void Component::InvokeRepeating(const char* op, float delay, float interval) {
  size_t n = 0;
  const OpEntry* ops = Ops(n);
  const OpEntry* e = Named(ops, n, op);
  if (!e) {
    Log::Warning("%s has no operation %s to schedule", object_->name.c_str(), op);
    return;
  }
  // A negative delay counts as 0: at time 12, delay -3 is due at 12 and delay 0.5 at 12.5.
  World& w = world();
  // The table's name is static; the caller's text may not be.
  w.scheduler.Schedule(*this, e->name, e->fn, w.time.time + double(delay < 0.f ? 0.f : delay), interval,
                       w.time.frameCount);
}

void Component::CancelInvoke(const char* op) { world().scheduler.Cancel(*this, op); }
void Component::CancelInvoke() { world().scheduler.CancelAll(*this); }
bool Component::IsInvoking(const char* op) const { return world().scheduler.IsPending(*this, op); }
bool Component::IsInvoking() const { return world().scheduler.IsPending(*this); }
