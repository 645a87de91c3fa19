/*
 * Caches controllers by name and advances the registered animators on each Step. Registered
 * pointers are not owned, so an animator must unregister before it dies. One that unregisters
 * during a step becomes a null that Step removes afterwards, which keeps the indices of the
 * running loop valid.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

AnimationSystem::AnimationSystem(World& world) : world_(world) { animators_.reserve(1024); }

AnimationSystem::~AnimationSystem() = default;

std::shared_ptr<const AnimatorController> AnimationSystem::Controller(const std::string& name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  std::shared_ptr<const AnimatorController> c;
  if (auto doc = world_.resources.Load("animators/" + name)) {
    c = AnimatorController::FromJson(*doc, name);
  } else {
    Log::Warning("no animator controller %s; an empty one is used", name.c_str());
    auto empty = std::make_shared<AnimatorController>();
    empty->name = name;
    c = std::move(empty);
  }
  controllers_[name] = c;
  return c;
}

void AnimationSystem::AddController(const std::string& name, std::shared_ptr<const AnimatorController> c) {
  // Replaces an entry of the same name; shared pointers handed out earlier keep the old controller
  // alive.
  controllers_[name] = std::move(c);
}

void AnimationSystem::Register(Animator& a) { animators_.push_back(&a); }

void AnimationSystem::Unregister(Animator& a) {
  auto it = std::find(animators_.begin(), animators_.end(), &a);
  if (it == animators_.end()) return;
  if (iterating_) {
    *it = nullptr;
    removed_ = true;
  } else {
    animators_.erase(it);
  }
}

void AnimationSystem::Step(float dt) {
  iterating_ = true;
  // Animators added by an event start on the next frame.
  for (size_t i = 0, n = animators_.size(); i < n; ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled() || !a->controller() || !a->ShouldAdvance()) continue;
    // Animators on unscaled time take the real delta, so they keep moving when timeScale is 0;
    // speed multiplies either one.
    a->Advance((a->unscaledTime ? world_.time.unscaledDeltaTime : dt) * a->speed);
  }
  iterating_ = false;
  if (removed_) {
    std::erase(animators_, nullptr);
    removed_ = false;
  }
}
