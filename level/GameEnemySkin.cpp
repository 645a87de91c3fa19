// The defender's two models: the animated body under the defender and the ragdoll copy under
// EnemyRBs, built from the catalogue when the player's body skin changed; the switch between
// them, the shrink of a fallen ragdoll, and hiding for checkpoints.
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/EnemyRBs.h"
#include "level/EnemyRagdollLink.h"
#include "level/GameEnemy.h"
#include "level/Runner.h"
#include "presentation/SkinCatalogue.h"
#include "state/GameData.h"

namespace {
// With no GameData loaded this is false, so the ordinary skins apply.
bool Halloween() { return GameData::data && GameData::data->GoHalloween; }
}  // namespace

// The animator, renderer, sprite and transform pointers all lead into obj_player, so they are
// cleared together with it; the other methods test them for null before use.
void GameEnemy::DestroyModels() {
  World& w = world();
  if (obj_player) w.DestroyImmediate(*obj_player);
  obj_player = nullptr;
  anim = nullptr;
  rend_body = nullptr;
  spr_body = nullptr;
  trn_pl = nullptr;
  EnemyRagdollLink::Destroy(*this);
}

void GameEnemy::ForgetRagdoll() { EnemyRagdollLink::Forget(*this); }

// The ragdoll hangs under EnemyRBs, not under the defender, so it needs its own release here.
void GameEnemy::OnDestroy() { EnemyRagdollLink::Release(obj_ragdoll); }

// A null body leaves the other pointers as DestroyModels cleared them. spr_body is set only in
// Halloween mode.
void GameEnemy::TakeBody(GameObject* body) {
  obj_player = body;
  if (!body) return;
  body->transform.SetLocalScale(Vec3(Runner::Scale));
  anim = body->GetComponentInChildren<Animator>(true);
  rend_body = body->GetComponentInChildren<SkinnedMeshRenderer>(true);
  trn_pl = &body->transform;
  spr_body = Halloween() ? body->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
}

// An early return leaves cur_skinID as it was, so a skin changed while the defender is down or
// hidden is picked up by the next call that gets through.
void GameEnemy::RefreshEnemySkin() {
  if (isRagdoll || hideEnemy || !gameObject().activeInHierarchy()) return;
  const int s = GameData::data ? GameData::data->cur_skin[0] : 0;
  World& w = world();
  if (s != cur_skinID) {
    cur_skinID = s;
    DestroyModels();
    const SkinCatalogue& catalogue = *SkinCatalogue::Instance;
    std::string body;
    if (Halloween()) {
      body = catalogue.skin_enemy_halloween;
      ragdollName_ = catalogue.skin_enemy_halloween_ragdoll;
    } else if (s < SkinCatalogue::ClassicFirst) {
      // One draw indexes both lists, so body and ragdoll match only while the two lists keep the
      // same order.
      const int a = w.random.Range(0, int(catalogue.skin_enemy_gen.size()));
      body = SkinCatalogue::Model(catalogue.skin_enemy_gen, a);
      ragdollName_ = SkinCatalogue::Model(catalogue.skin_enemy_gen_ragdoll, a);
    } else {
      // Classic ids count from ClassicFirst: id ClassicFirst + 2 takes entry 2 of both lists.
      body = SkinCatalogue::Model(catalogue.skin_enemy_classic, s - SkinCatalogue::ClassicFirst);
      ragdollName_ = SkinCatalogue::Model(catalogue.skin_enemy_classic_ragdoll, s - SkinCatalogue::ClassicFirst);
    }
    TakeBody(w.Instantiate(body, thisTransform));
  }
  // Outside the skin check on purpose of need: a missing ragdoll is made again from the remembered
  // name even when the skin is unchanged.
  if (!obj_ragdoll && !ragdollName_.empty()) EnemyRagdollLink::Take(*this, w.Instantiate(ragdollName_, EnemyRBs::thisTransform));
  if (anim) {
    anim->Play("Idle", 0, 0.f);
    // An attack trigger still pending would otherwise pull the animator out of Idle.
    anim->ResetTrigger("Attack1");
    anim->ResetTrigger("Attack2");
  }
  if (rend_body) {
    rend_body->SetEnabled(true);
    rend_body->castShadows = false;
  }
  if (rend_rag) rend_rag->castShadows = false;
  ActiveRagdoll(false);
  // ActiveRagdoll(false) ends in StopRagAnim, which also switches off the body's animator, so this
  // has to come after it.
  if (anim) anim->SetEnabled(true);
}

void GameEnemy::ActiveRagdoll(bool value) {
  if (!obj_ragdoll) return;
  for (RigidBody* body : rbs_rag) body->isKinematic = !value;
  for (SphereCollider* c : col_rag) c->SetEnabled(value);
  if (Halloween() && spr_body) spr_body->SetEnabled(!value);
  // Parks the copy far below its parent. When switching on, the world position set further down
  // replaces this.
  trn_rag->SetLocalPosition(Vec3(0.f, -1024.f, 0.f));
  trn_rag->SetLocalRotation(trn_pl ? trn_pl->localRotation() : Quat(1.f, 0.f, 0.f, 0.f));
  if (rend_rag) rend_rag->SetEnabled(value);
  if (!value) {
    StopRagAnim();
    return;
  }
  // Undoes the shrink a previous fall left behind.
  if (trn_scale) trn_scale->SetLocalScale(Vec3(1.f));
  trn_rag->SetPosition(currentPosition);
  trn_rag->SetRotation(thisTransform->rotation());
  if (!isRagdoll) return;
  // Both animators run only long enough to hand over the pose; after that the bones belong to the
  // physics.
  Invoke("StopRagAnim", 0.025f);
  if (!anim_ragdoll) return;
  anim_ragdoll->SetEnabled(true);
  anim_ragdoll->cullingMode = Animator::CullingMode::AlwaysAnimate;
  if (anim) {
    anim->cullingMode = Animator::CullingMode::AlwaysAnimate;
    const AnimatorStateInfo state = anim->GetCurrentStateInfo(0);
    // A body 0.4 of the way through a state starts the ragdoll 0.4 into the state of the same
    // name.
    anim_ragdoll->Play(state.name, 0, state.normalizedTime);
  }
  // The pose at once: the kick that follows pushes the bones from where the body stood.
  anim_ragdoll->Update(0.f);
}

void GameEnemy::StopRagAnim() {
  if (anim_ragdoll) {
    anim_ragdoll->SetEnabled(false);
    anim_ragdoll->cullingMode = Animator::CullingMode::CullCompletely;
  }
  if (anim) {
    anim->SetEnabled(false);
    anim->cullingMode = Animator::CullingMode::CullCompletely;
  }
}

void GameEnemy::UpdateRagdollHide() {
  timer_ragdoll_hide += world().time.deltaTime;
  if (timer_ragdoll_hide <= RagdollHide || !trn_scale) return;
  // The shrink goes by calls, not by time: from 1, eight calls leave about 0.1001, still over the
  // limit, and the ninth gives 0.075 and ends the hiding.
  trn_scale->SetLocalScale(trn_scale->localScale() * 0.75f);
  if (trn_scale->localScale().x >= 0.1f) return;
  ActiveRagdoll(false);
  // ActiveRagdoll(false) has just shown the sprite again, so it is hidden after that call.
  if (Halloween() && spr_body) spr_body->SetEnabled(false);
  SetUpdates(false);
}

void GameEnemy::HideEnemy() {
  isKicked = true;
  if (col) col->SetEnabled(false);
  if (col_trigger) col_trigger->SetEnabled(false);
  if (rend_body) rend_body->SetEnabled(false);
  if (anim) anim->SetEnabled(false);
  ShadowActive(false);
  if (Halloween() && spr_body) spr_body->SetEnabled(false);
}

void GameEnemy::CheckpointEnemyVis(bool value) {
  doNotRestore = false;
  // Follows value alone, not show: a defender left down is out of sight yet not marked hidden, and
  // it is isRagdoll that holds back RefreshEnemySkin.
  hideEnemy = !value;
  // One the preparation left down (tackled by the runner, or fallen after its dive) stays out
  // of sight until its next full preparation, rather than standing frozen in the lane.
  const bool show = value && !isRagdoll;
  if (col) col->SetEnabled(show);
  if (rend_body) rend_body->SetEnabled(show);
}
