// A ragdoll copy under EnemyRBs (a defender's or a teammate's) and the owner's hold on it. The
// link sits on the copy's root and tells its owner when the copy goes (EnemyRBs empties the
// holder at every season preparation, also while the same level stays loaded), so the owner
// never touches a destroyed copy and builds a new one.
//
// Take, Forget and Destroy work on the owner's fields obj_ragdoll, anim_ragdoll, rend_rag,
// rbs_rag, col_rag, trn_rag and trn_scale; the owner offers ForgetRagdoll(), called when the
// copy goes.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/Runner.h"
#include "level/ScaleBone.h"

class EnemyRagdollLink : public Component {
 public:
  // Null once the owner let go of the copy.
  Component* owner = nullptr;
  void (*forget)(Component& owner) = nullptr;
  void OnDestroy() override;

  // Takes a fresh copy's parts into owner, scaled like the runner, on the ragdoll layer (it
  // meets only the ground and other ragdolls), linked to owner.
  template <class Owner>
  static void Take(Owner& owner, GameObject* ragdoll) {
    owner.obj_ragdoll = ragdoll;
    if (!ragdoll) return;
    SetRagdollLayer(ragdoll->transform);
    auto& link = ragdoll->AddComponent<EnemyRagdollLink>();
    link.owner = &owner;
    link.forget = [](Component& c) { static_cast<Owner&>(c).ForgetRagdoll(); };
    ragdoll->transform.SetLocalScale(Vec3(Runner::Scale));
    owner.anim_ragdoll = ragdoll->GetComponentInChildren<Animator>(true);
    owner.rend_rag = ragdoll->GetComponentInChildren<SkinnedMeshRenderer>(true);
    ragdoll->GetComponentsInChildren(owner.rbs_rag, true);
    ragdoll->GetComponentsInChildren(owner.col_rag, true);
    owner.trn_rag = &ragdoll->transform;
    ScaleBone* bone = ragdoll->GetComponentInChildren<ScaleBone>(true);
    owner.trn_scale = bone ? &bone->transform() : nullptr;
  }
  // The owner's fields cleared (the copy is gone or going).
  template <class Owner>
  static void Forget(Owner& owner) {
    owner.obj_ragdoll = nullptr;
    owner.anim_ragdoll = nullptr;
    owner.rend_rag = nullptr;
    owner.rbs_rag.clear();
    owner.col_rag.clear();
    owner.trn_rag = nullptr;
    owner.trn_scale = nullptr;
  }
  // The owner's copy destroyed at once, and forgotten.
  template <class Owner>
  static void Destroy(Owner& owner) {
    if (owner.obj_ragdoll) {
      Release(owner.obj_ragdoll);
      owner.world().DestroyImmediate(*owner.obj_ragdoll);
    }
    owner.ForgetRagdoll();
  }
  // The owner lets go of its copy (it destroys it, or is destroyed itself).
  static void Release(GameObject* ragdoll);

 private:
  static void SetRagdollLayer(Transform& t);
};
