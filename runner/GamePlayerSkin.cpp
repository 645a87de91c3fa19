// The runner's models (body with its ragdoll, and the carried ball), the restore point and the
// invulnerability period. Models are created only when the requested skin id changes.
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "presentation/SkinCatalogue.h"
#include "runner/BallRagdoll.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/PlayerHandLeft.h"
#include "runner/PlayerHandRight.h"
#include "level/ScaleBone.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

namespace {
// Builds the body, ragdoll and ball for the chosen skins, swaps the animated body for the ragdoll
// and back, and runs the invulnerability period. InsertPlayer is the way in: it rebuilds what
// changed, body before ball because the ball hangs in the body's hand, then undoes what a tackle
// or throw left behind. CollectTransforms lists a model parent first and children in order, and
// ActiveRagdoll relies on this to pair body and ragdoll bones by index. UpdateRestoreSkin counts
// the steps of a period begun by ActivateRestore or by a hit.
void CollectTransforms(Transform& t, std::vector<Transform*>& out) {
  out.push_back(&t);
  for (Transform* c : t.children()) CollectTransforms(*c, out);
}

// Kind 0 is the body and 1 the ball; without game data skin 0 is used.
int CurrentSkin(int kind) { return GameData::data ? GameData::data->cur_skin[size_t(kind)] : 0; }
}  // namespace

// ---- models -----------------------------------------------------------------------------------

void GamePlayer::InsertPlayer(int bodyID, int ballID, bool isBodyLocked, bool isBallLocked) {
  if (bodyID == -1) bodyID = CurrentSkin(0);
  if (ballID == -1) ballID = CurrentSkin(1);
  if (bodyID != cur_bodyID) {
    cur_bodyID = bodyID;
    NewPlayerSkin();
    // The ball hangs in the new body's hand, so it is always made again.
    cur_ballID = ballID;
    NewPlayerBall();
  }
  // After a body change the ids already match, so the ball is not made twice. Going from body 2,
  // ball 1 to body 2, ball 3 makes only a ball; going to body 4, ball 1 makes both, once each.
  if (ballID != cur_ballID) {
    cur_ballID = ballID;
    NewPlayerBall();
  }
  const std::shared_ptr<Material>& inactive = SkinCatalogue::Instance->mat_inactive;
  // A locked skin is only drawn with the inactive material; mat_body_init keeps the model's own
  // one for later.
  if (rend_body) rend_body->SetSharedMaterial(isBodyLocked ? inactive : mat_body_init);
  if (rend_ball) rend_ball->SetSharedMaterial(isBallLocked ? inactive : mat_ball_init);
  if (anim) anim->SetEnabled(true);
  if (rend_body) {
    rend_body->SetEnabled(true);
    rend_body->castShadows = false;
  }
  if (rend_rag) rend_rag->castShadows = false;
  // Puts the bones back in their rest pose and makes them kinematic again after a tackle.
  ActiveRagdoll(false);
  // Clears the offset and turn that ThrowBall gives the model root.
  if (!trn_pl.empty()) {
    trn_pl[0]->SetLocalPosition(Vec3(0.f));
    trn_pl[0]->SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
  }
  if (rend_ball) {
    rend_ball->SetEnabled(true);
    rend_ball->castShadows = false;
  }
  if (prt_ball) prt_ball->Play();
  if (BallRagdoll::Instance) BallRagdoll::Instance->ResetBallRagdoll();
}

void GamePlayer::NewPlayerSkin() {
  World& w = world();
  if (obj_player) w.DestroyImmediate(*obj_player);
  if (obj_ragdoll) w.DestroyImmediate(*obj_ragdoll);
  // Everything below pointed into the destroyed models. If a new model can't be made, the pointers
  // stay null and the lists empty, which the other methods test for.
  obj_player = obj_ragdoll = nullptr;
  anim = nullptr;
  rend_body = rend_rag = nullptr;
  mat_body_init.reset();
  trn_pl.clear();
  trn_rag.clear();
  rag_rest.clear();
  rbs_rag.clear();
  col_rag.clear();
  player_hand_left = nullptr;
  player_hand_right = nullptr;
  ragScaleBone = nullptr;
  // The ball hung in the old body's hand and went with it.
  obj_ball = nullptr;
  rend_ball = nullptr;
  prt_ball = nullptr;

  obj_player = w.Instantiate(SkinCatalogue::Model(SkinCatalogue::Instance->skin_player[0].obj, cur_bodyID), thisTransform);
  if (obj_player) {
    anim = obj_player->GetComponentInChildren<Animator>(true);
    rend_body = obj_player->GetComponentInChildren<SkinnedMeshRenderer>(true);
    // Taken from the fresh model, before InsertPlayer or the flicker can put another material on
    // it.
    if (rend_body && rend_body->materialCount() > 0) mat_body_init = rend_body->materials()[0];
    CollectTransforms(obj_player->transform, trn_pl);
    player_hand_left = obj_player->GetComponentInChildren<PlayerHandLeft>(true);
    player_hand_right = obj_player->GetComponentInChildren<PlayerHandRight>(true);
  }
  obj_ragdoll = w.Instantiate(SkinCatalogue::Model(SkinCatalogue::Instance->skin_ragdoll, cur_bodyID), thisTransform);
  if (obj_ragdoll) {
    rend_rag = obj_ragdoll->GetComponentInChildren<SkinnedMeshRenderer>(true);
    obj_ragdoll->GetComponentsInChildren(rbs_rag, true);
    CollectTransforms(obj_ragdoll->transform, trn_rag);
    // Recorded before ActiveRagdoll first moves the bones, one entry per transform, so rag_rest
    // and trn_rag share their indices.
    for (const Transform* t : trn_rag) rag_rest.emplace_back(t->localPosition(), t->localRotation());
    obj_ragdoll->GetComponentsInChildren(col_rag, true);
    ragScaleBone = obj_ragdoll->GetComponentInChildren<ScaleBone>(true);
  }
}

// Keeps the mesh and first material as well as the model, because BallRagdoll is given both when
// the ball is thrown or kicked.
void GamePlayer::NewPlayerBall() {
  World& w = world();
  if (obj_ball) w.DestroyImmediate(*obj_ball);
  obj_ball = nullptr;
  rend_ball = nullptr;
  mat_ball_init.reset();
  mesh_ball.reset();
  prt_ball = nullptr;
  Transform* hand = player_hand_right ? player_hand_right->thisTransform : thisTransform;
  obj_ball = w.Instantiate(SkinCatalogue::Model(SkinCatalogue::Instance->skin_player[1].obj, cur_ballID), hand);
  if (!obj_ball) return;
  rend_ball = obj_ball->GetComponentInChildren<MeshRenderer>(true);
  if (rend_ball) {
    if (rend_ball->materialCount() > 0) mat_ball_init = rend_ball->materials()[0];
    mesh_ball = rend_ball->mesh;
  }
  prt_ball = obj_ball->GetComponentInChildren<ParticleEffect>(true);
}

void GamePlayer::ActiveRagdoll(bool value) {
  for (size_t i = 0; i < rbs_rag.size(); ++i) {
    rbs_rag[i]->isKinematic = !value;
    // Bodies and sphere colliders are separate lists that may differ in length.
    if (i < col_rag.size()) col_rag[i]->SetEnabled(value);
  }
  // Switched on, the ragdoll starts in the body's current pose; off, it waits in its rest pose,
  // whatever the runs before left, so that it stands in the physics world as a fresh one does.
  if (value) {
    // Stops at the shorter list. The pose comes out right only if both models hold their bones in
    // the same order.
    for (size_t i = 0; i < trn_pl.size() && i < trn_rag.size(); ++i) {
      trn_rag[i]->SetLocalPosition(trn_pl[i]->localPosition());
      trn_rag[i]->SetLocalRotation(trn_pl[i]->localRotation());
    }
  } else {
    for (size_t i = 0; i < trn_rag.size(); ++i) {
      trn_rag[i]->SetLocalPosition(rag_rest[i].first);
      trn_rag[i]->SetLocalRotation(rag_rest[i].second);
    }
  }
  if (rend_rag) rend_rag->SetEnabled(value);
}

// ---- restore point and invulnerability ---------------------------------------------------------

void GamePlayer::SetRestorePosition(const Vec3& position) {
  MainPlayer::RestorePosition = position;
  // The runner's own point lies further back along the run, while MainPlayer keeps the position as
  // given. With a distance of 10, z 120 would give 110 here.
  restorePosition = position - Vec3(0.f, 0.f, StaticValues::RestoreBackDistance);
}

// Starts a full period: ten steps of a little over 0.2 s, so about 2 s of scaled time, flashing
// throughout.
void GamePlayer::ActivateRestore() {
  timer_restoreSkin = 0.f;
  restoreSkinChangeCount = 0;
  isRestored = true;
  isFlicker = true;
}

void GamePlayer::SetBodyMaterials(const std::shared_ptr<Material>& body, const std::shared_ptr<Material>& ball) {
  if (rend_body) rend_body->SetSharedMaterial(body);
  if (rend_ball) rend_ball->SetSharedMaterial(ball);
}

void GamePlayer::UpdateRestoreSkin() {
  if (!isRestored) return;
  timer_restoreSkin += deltaTime;
  if (timer_restoreSkin <= restoreSkinChange) return;
  // The excess over 0.2 s is dropped, so a step lasts up to a frame longer, and one long frame
  // counts as a single step.
  timer_restoreSkin = 0.f;
  ++restoreSkinChangeCount;
  if (isFlicker) {
    // The material now on the body tells which half of the flash is showing, so no separate flag
    // is kept.
    const bool own = rend_body && rend_body->sharedMaterial() == mat_body_init.get();
    const std::shared_ptr<Material>& flash = SkinCatalogue::Instance->mat_additive;
    if (own) SetBodyMaterials(flash, flash);
    else SetBodyMaterials(mat_body_init, mat_ball_init);
  }
  if (restoreSkinChangeCount < restoreSkinSteps) return;
  // A period restarted in mid-flash would end on the flash material after its ten swaps; this
  // restores the model's own materials in any case.
  if (isFlicker) SetBodyMaterials(mat_body_init, mat_ball_init);
  isRestored = false;
}
