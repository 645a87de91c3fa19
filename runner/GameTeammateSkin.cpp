// The teammate's two models: the animated body under the teammate and the ragdoll copy under
// EnemyRBs, built from the catalogue's teammate kits when the runner's body skin changed; the
// switch between them and the shrink of a fallen ragdoll.
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/EnemyRBs.h"
#include "level/EnemyRagdollLink.h"
#include "presentation/SkinCatalogue.h"
#include "runner/GamePlayer.h"
#include "runner/GameTeammate.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

namespace {
constexpr const char* Controller = "teammate";

void CollectBones(Transform& t, std::vector<Transform*>& out) {
  out.push_back(&t);
  for (Transform* c : t.children()) CollectBones(*c, out);
}

}  // namespace

void GameTeammate::DestroyModels() {
  World& w = world();
  if (obj_player) w.DestroyImmediate(*obj_player);
  obj_player = nullptr;
  anim = nullptr;
  rend_body = nullptr;
  trn_pl = nullptr;
  bones_pl_.clear();
  EnemyRagdollLink::Destroy(*this);
}

void GameTeammate::ForgetRagdoll() {
  EnemyRagdollLink::Forget(*this);
  bones_rag_.clear();
}

void GameTeammate::OnDestroy() { EnemyRagdollLink::Release(obj_ragdoll); }

void GameTeammate::TakeBody(GameObject* body) {
  obj_player = body;
  if (!body) return;
  body->transform.SetLocalScale(Vec3(GamePlayer::Scale));
  anim = body->GetComponentInChildren<Animator>(true);
  if (anim) anim->SetController(Controller);
  rend_body = body->GetComponentInChildren<SkinnedMeshRenderer>(true);
  trn_pl = &body->transform;
  CollectBones(body->transform, bones_pl_);
}

void GameTeammate::TakeRagdoll(GameObject* ragdoll) {
  EnemyRagdollLink::Take(*this, ragdoll);
  if (ragdoll) CollectBones(ragdoll->transform, bones_rag_);
}

void GameTeammate::RefreshTeammateSkin() {
  // A fallen teammate keeps its outfit until it is prepared again.
  if (isRagdoll) return;
  const int b = GameData::data ? GameData::data->cur_skin[0] : 0;
  World& w = world();
  if (b != cur_skinID) {
    cur_skinID = b;
    DestroyModels();
    // The kit beside body skin b: its own teammate version where the catalogue has one; a skin
    // past the catalogue's list gets the first kit.
    const SkinCatalogue& catalogue = *SkinCatalogue::Instance;
    const int kit = b >= 0 && b < int(catalogue.skin_teammate_gen.size()) ? b : 0;
    TakeBody(w.Instantiate(SkinCatalogue::Model(catalogue.skin_teammate_gen, kit), thisTransform));
    ragdollName_ = SkinCatalogue::Model(catalogue.skin_teammate_gen_rag, kit);
  }
  if (!obj_ragdoll && !ragdollName_.empty()) TakeRagdoll(w.Instantiate(ragdollName_, EnemyRBs::thisTransform));
  if (anim) anim->Play("wave", 0, 0.f);
  if (rend_body) {
    rend_body->SetEnabled(true);
    rend_body->castShadows = false;
  }
  if (rend_rag) rend_rag->castShadows = false;
  ActiveRagdoll(false);
  if (anim) anim->SetEnabled(true);
}

void GameTeammate::ActiveRagdoll(bool value) {
  if (!obj_ragdoll) return;
  for (RigidBody* body : rbs_rag) body->isKinematic = !value;
  for (SphereCollider* c : col_rag) c->SetEnabled(value);
  // Put away, the copy is parked far below its holder at full size, as a defender's is: bones
  // shrunk to nothing would give their bodies a degenerate pose.
  trn_rag->SetLocalPosition(Vec3(0.f, -1024.f, 0.f));
  trn_rag->SetLocalRotation(trn_pl ? trn_pl->localRotation() : Quat(1.f, 0.f, 0.f, 0.f));
  if (trn_scale) trn_scale->SetLocalScale(Vec3(1.f));
  if (rend_rag) rend_rag->SetEnabled(value);
  if (!value) {
    StopRagAnim();
    return;
  }
  trn_rag->SetPosition(currentPosition);
  trn_rag->SetRotation(thisTransform->rotation());
  if (!isRagdoll) return;
  Invoke("StopRagAnim", 0.025f);
  // The ragdoll starts in the model's pose (the same skeleton, bone for bone); physics takes
  // over from there.
  for (size_t i = 1; i < bones_pl_.size() && i < bones_rag_.size(); ++i) {
    bones_rag_[i]->SetLocalPosition(bones_pl_[i]->localPosition());
    bones_rag_[i]->SetLocalRotation(bones_pl_[i]->localRotation());
  }
}

void GameTeammate::StopRagAnim() {
  if (anim_ragdoll) {
    anim_ragdoll->SetEnabled(false);
    anim_ragdoll->cullingMode = Animator::CullingMode::CullCompletely;
  }
  if (anim) anim->SetEnabled(false);
}

void GameTeammate::UpdateRagdollHide() {
  timer_ragdoll_hide += deltaTime;
  if (timer_ragdoll_hide <= StaticValues::RagdollHide) return;
  if (trn_scale) {
    trn_scale->SetLocalScale(trn_scale->localScale() * 0.75f);
    if (trn_scale->localScale().x >= 0.1f) return;
  }
  ActiveRagdoll(false);
  SetEnabled(false);
}
