// Sits on the root of a ragdoll copy under EnemyRBs (a defender's or a teammate's) and tells its
// owner when the copy goes (EnemyRBs empties the holder at every season preparation, also while
// the same level stays loaded), so the owner never touches a destroyed copy and builds a new one.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

class EnemyRagdollLink : public Component {
 public:
  // Null once the owner let go of the copy.
  Component* owner = nullptr;
  void (*forget)(Component& owner) = nullptr;
  void OnDestroy() override;

  // Puts a fresh copy on the ragdoll layer, which meets only the ground and other ragdolls, and
  // links it to owner, whose ForgetRagdoll() is called when the copy goes.
  template <class Owner>
  static void Attach(GameObject& ragdoll, Owner& owner) {
    SetRagdollLayer(ragdoll.transform);
    auto& link = ragdoll.AddComponent<EnemyRagdollLink>();
    link.owner = &owner;
    link.forget = [](Component& c) { static_cast<Owner&>(c).ForgetRagdoll(); };
  }
  // The owner lets go of its copy (it destroys it, or is destroyed itself).
  static void Release(GameObject* ragdoll);

 private:
  static void SetRagdollLayer(Transform& t);
};
