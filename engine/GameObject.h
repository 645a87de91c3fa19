// A named object in the world: a transform, a tag, a layer, an active flag and components.
// Objects are created and destroyed through World; component lookups walk the hierarchy
// depth first, in child order.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentCast.h"
#include "engine/Transform.h"

class GameObject {
  // First, with the layer and the transform's first fields: every component's world(), the
  // UI walk and the per-step reads of physics and visibility share one cache line.
  World* world_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;

 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  int layer = 0;
  Transform transform;
  std::string name;
  std::string tag = "Untagged";

  bool CompareTag(std::string_view t) const { return tag == t; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool destroyed() const { return destroyed_; }
  // Survives scene loads (set on the root of such a tree).
  bool dontDestroyOnLoad = false;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // A report declared anywhere above Component names that class as the member's owner.
    if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> ||
                  !std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>)
      c->readsVisibility_ |= Component::ReadsOwn;
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Appends to out (which is not cleared) in depth-first order.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (Transform* child : transform.children())
      child->gameObject().GetComponentsInChildren(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent())
      if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive();  // recompute activeInHierarchy below this object

  std::vector<std::unique_ptr<Component>> components_;
};
