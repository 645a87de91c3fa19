// A widget's callback list. Handlers are bound once at set-up, either by operation name on a
// component (resolved at binding, so invoking never searches) or as a closure; invoking
// allocates nothing. Bound components must outlive the widget or be removed with
// RemoveAllListeners.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

template <class... Args>
class UIEvent {
 public:
  // False (and a warning) when the component has no operation of that name.
  bool AddListener(Component& target, std::string_view op) {
    OpFn fn = target.FindOp(op);
    if (!fn) {
      Log::Warning("%s has no operation %.*s to bind", target.gameObject().name.c_str(), int(op.size()), op.data());
      return false;
    }
    bound_.push_back(Bound{&target, fn});
    return true;
  }
  void AddListener(std::function<void(Args...)> call) { calls_.push_back(std::move(call)); }
  void RemoveAllListeners() {
    bound_.clear();
    calls_.clear();
  }
  size_t listenerCount() const { return bound_.size() + calls_.size(); }

  // Bound operations first, then closures, each in the order added. Handlers must not change
  // the list they are called from.
  void Invoke(Args... args) const {
    for (size_t i = 0; i < bound_.size(); ++i) bound_[i].fn(*bound_[i].target);
    for (size_t i = 0; i < calls_.size(); ++i) calls_[i](args...);
  }

 private:
  struct Bound {
    Component* target;
    OpFn fn;
  };
  std::vector<Bound> bound_;
  std::vector<std::function<void(Args...)>> calls_;
};
