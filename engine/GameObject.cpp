/*
 * Attaches components and keeps active flags right down the object tree. Attach takes ownership
 * and may run the first callbacks. SetActive changes one object's own flag, and RefreshActive
 * carries the result to its descendants.
 */
#include "engine/GameObject.h"

#include "engine/World.h"
#include "engine/render/RenderWorld.h"

GameObject::GameObject(World& world, std::string n) : world_(&world), transform(*this), name(std::move(n)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.object_ = this;
  ref.activeAndEnabled_ = ref.enabled_ && activeInHierarchy_;
  components_.push_back(std::move(c));
  ++world_->hierarchyRevision_;
  world_->Track(ref);
  if (ref.readsVisibility_) world_->render().WatchFor(ref);
  if (world_->building_ == 0 && activeInHierarchy_) {
    ref.awake_ = true;
    ref.Awake();
    // Awake may itself have enabled, disabled or destroyed this, so the state is read afresh and
    // OnEnable is not delivered twice.
    if (ref.enabled_ && !ref.live_ && !destroyed_) {
      ref.live_ = true;
      ref.OnEnable();
    }
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  ++world_->hierarchyRevision_;
  RefreshActive();
}

void GameObject::RefreshActive() {
  const Transform* p = transform.parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // Descendants depend on this object only through this flag, so an unchanged value ends the walk.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& c : components_) c->activeAndEnabled_ = c->enabled_ && now;
  world_->NotifyActive(*this);
  for (Transform* child : transform.children()) child->gameObject().RefreshActive();
}
