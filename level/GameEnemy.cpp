// Sections: 1. initialisation and preparation; 2. start; 3. aim; 4. the physics step; 5. the
// frame update; 6. chase, dive and near miss; 7. knock-overs.
#include "level/GameEnemy.h"

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/RunEvents.h"
#include "level/Runner.h"
#include "presentation/AudioManager.h"
#include "presentation/ParticleManager.h"
#include "presentation/ShadowCaster.h"
#include "presentation/SkinCatalogue.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

namespace {
int Difficulty() { return GameData::data ? GameData::data->difficulty : 0; }
bool ChaseMode() { return GameData::data && GameData::data->ChaseMode; }

// Points closer than 1e-5 give a zero vector instead of a division by almost zero; the caller then
// gets no direction to move in.
Vec3 UnitTowards(const Vec3& from, const Vec3& to) {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  return length <= 1e-5f ? Vec3(0.f) : d / length;
}

const char* TypeName(EnemyType t) {
  switch (t) {
    case EnemyType::stay: return "stay";
    case EnemyType::checkpoint: return "checkpoint";
    default: return "run";
  }
}
}  // namespace

// ---- 1. initialisation and preparation ---------------------------------------------------

void GameEnemy::Awake() {
  thisGameobject = &gameObject();
  thisTransform = &transform();
  rb = gameObject().GetComponent<RigidBody>();
  if (rb) rb->isKinematic = true;
  // The builder hands over the body contact; a defender built otherwise uses its own collider.
  if (!col) col = gameObject().GetComponent<Collider>();
  init_pos = thisTransform->localPosition();
  if (type != EnemyType::checkpoint) {
    // The sphere of the copy, not the first on the defender: its feet are a sphere too.
    if (GameObject* sensing = world().Instantiate(SkinCatalogue::Instance->enemy_colliders, thisTransform))
      col_trigger = sensing->GetComponentInChildren<SphereCollider>(true);
  }
  // The near-player check measures against the previous aim point, so the first call needs one
  // before any aim has been computed.
  currentTarget = Vec3(thisTransform->position().x, thisTransform->position().y, 0.f);
  SetUpdates(false);
  cur_skinID = -1;
  if (GameObject* copy = world().Instantiate(SkinCatalogue::Instance->ShadowCaster, thisTransform))
    shadow = copy->GetComponentInChildren<ShadowCaster>(true);
  rbs_rag.reserve(16);
  col_rag.reserve(16);
}

void GameEnemy::SetUpdates(bool on) { SetEnabled(on); }

void GameEnemy::ShadowActive(bool value) {
  if (shadow) shadow->ShadowActive(value);
}

void GameEnemy::PrepareEnemy() {
  // A defender marked doNotRestore stays as it ended, ragdoll and all; checkpoint defenders are
  // prepared regardless.
  if (doNotRestore && type != EnemyType::checkpoint) return;
  SetUpdates(false);
  targetMove = TargetMove();
  // Cleared after the TargetMove call above, which can itself set triggerNearPlayer from the old
  // position; cleared earlier, the one-shot could be spent before the run starts.
  followPlayer = triggerNearPlayer = triggerNearMiss = speedChanged = false;
  isJump = isRun = isKicked = isRagdoll = false;
  rb->interpolate = false;
  rb->isKinematic = true;
  timer_ragdoll_hide = 0.f;
  if (col) col->SetEnabled(false);
  thisTransform->SetLocalPosition(init_pos);
  thisTransform->SetRotation(math::LookRotation(Vec3(0.f, 0.f, -1.f)));
  // Sampled after the move back to init_pos, since the near-player check in RunEnemy reads
  // currentPosition before any Update has run.
  SyncVars();
  // A checkpoint defender stops here with its body contact on: it has no sensing sphere to start
  // it and needs no distances.
  if (type == EnemyType::checkpoint) {
    if (col) col->SetEnabled(true);
    return;
  }
  if (col_trigger) {
    col_trigger->SetEnabled(true);
    col_trigger->SetRadius(type == EnemyType::stay ? staySensingRadius : runSensingRadius);
  }
  const size_t d = size_t(Difficulty());
  triggerNearPlayerDist = type == EnemyType::stay ? 10.f : StaticValues::DiffEnemyNearPlayer[d];
  triggerNearMissDist = StaticValues::DiffEnemyNearMiss[d];
  // Decides how a defender ends its approach: with shouldJump it dives, without it (running type
  // in chase mode) it calls ChangeSpeed once the runner has passed and pursues.
  shouldJump = type == EnemyType::stay || !ChaseMode();
  ShadowActive(true);
}

// ---- 2. start ---------------------------------------------------------------------------------

void GameEnemy::OnTriggerEnter(const Contact& other) {
  if (isKicked || type == EnemyType::checkpoint) return;
  // The body contact is a trigger: bumping into an obstacle arrives here too.
  if (other.thisCollider == col && other.CompareTag("block")) {
    // Hitting an obstacle knocks the defender over at once, whether or not it was diving.
    EndJump();
    return;
  }
  // Only the sensing sphere starts a defender, and only once.
  if (other.thisCollider != col_trigger || !other.CompareTag("Player")) return;
  if (!col_trigger || !col_trigger->enabled()) return;
  col_trigger->SetEnabled(false);
  RunEnemy();
}

void GameEnemy::RunEnemy() {
  if (col) col->SetEnabled(true);
  isRun = true;
  rb->interpolate = true;
  // Dynamic from here on, because FixedUpdateMove drives the body with forces; ActivateRagdoll
  // makes it kinematic again.
  rb->isKinematic = false;
  targetMove = TargetMove();
  rb->SetVelocity(targetMove);
  // Taken after SetVelocity, because the first physics step works out its correction from
  // currentVelocity.
  SyncVars();
  jump = -3.f;
  SetUpdates(true);
  const float s = StaticValues::DiffEnemySpeed[size_t(Difficulty())];
  const auto& range = type == EnemyType::stay ? StaticValues::enemy_speed_walk : StaticValues::enemy_speed_run;
  currentSpeed = world().random.Range(range[0] * s, s * range[1]);
  if (anim) anim->SetTrigger(type == EnemyType::stay ? "Walk" : "Run");
  targetSpeed = currentSpeed;
  Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("enemy_run", world().time.time)
        .Str("id", gameObject().name.c_str()).Str("type", TypeName(type)).Num("speed", currentSpeed).End();
}

// ---- 3. aim -----------------------------------------------------------------------------------

Vec3 GameEnemy::TargetMove() {
  // Comes first because it can start a dive; the next line then returns the locked dive direction
  // in the same call.
  TriggerNearPlayer();
  if (isJump) return jumpMove;
  const Runner* p = Runner::Instance;
  if (!p) return Vec3(0.f);
  currentTarget = p->TargetPosition();
  // The sideways offset stays 0 until ChangeSpeed draws one, and is dropped once the defender has
  // drawn level, so from then on it steers straight at the runner's aim point.
  if (!followPlayer) currentTarget.x += randomOffset;
  if (shouldJump) currentTarget.z += StaticValues::DiffEnemyTargetAB[size_t(Difficulty())];
  return UnitTowards(currentPosition, currentTarget);
}

// ---- 4. the physics step ----------------------------------------------------------------------

void GameEnemy::FixedUpdate() {
  if (isRagdoll) return;
  FixedUpdateMove();
}

void GameEnemy::FixedUpdateMove() {
  const Vec3 dir = TargetMove();
  // A pursuer still behind the runner goes forward at full speed whatever the aim says; steering
  // along z returns with followPlayer.
  const float vz = speedChanged && !followPlayer ? currentSpeed : dir.z * currentSpeed;
  // The x and z parts are the difference between wanted and current velocity: direction 0.6 at
  // speed 20 wants 12, so a current 5 gets 7 added and a second step in the same frame adds 0. The
  // y part is no difference: jump is added whole at each step.
  targetMove = Vec3(dir.x * currentSpeed - currentVelocity.x, jump, vz - currentVelocity.z);
  rb->AddForce(targetMove, ForceMode::VelocityChange);
  // A slow frame runs several steps on one frame's sample: each builds on the last one's
  // correction, or they would pile up and fling the defender.
  currentVelocity.x += targetMove.x;
  currentVelocity.z += targetMove.z;
  const Runner* p = Runner::Instance;
  if (!p) return;
  // Once the defender is behind the runner's follow line, the near miss is judged first and then
  // it dives or pursues. The calls repeat each step, and their own flags make them one-shots.
  if (currentPosition.z < p->PlayerEnemyFollowPosition()) {
    TriggerNearMiss();
    if (shouldJump) EnemyJump();
    else ChangeSpeed();
  }
  if (!followPlayer && speedChanged && currentPosition.z > p->PlayerPosition().z) followPlayer = true;
  // This also catches a pursuer that has dropped too far back: it dives, which ends its chase.
  if (currentPosition.z < p->PlayerBackPosition()) EnemyJump();
}

// ---- 5. the frame update ----------------------------------------------------------------------

void GameEnemy::SyncVars() {
  currentPosition = thisTransform->position();
  currentVelocity = rb->velocity();
}

void GameEnemy::Update() {
  SyncVars();
  UpdateSpeed();
  // A ragdoll needs only its hide timer; facing and jump belong to the body it replaced.
  if (isRagdoll) {
    UpdateRagdollHide();
    return;
  }
  if (!isJump) UpdateRotation();
  else UpdateJump();
}

void GameEnemy::UpdateSpeed() {
  if (!speedChanged) return;
  // Closes a share of the gap each frame: from 20 towards 30 with speedLerp 2 and a 0.1 s frame it
  // adds 2. The clamp keeps a long frame from overshooting the target.
  currentSpeed += (targetSpeed - currentSpeed) * math::Clamp01(speedLerp * world().time.deltaTime);
}

void GameEnemy::UpdateRotation() {
  timer_rotation += world().time.deltaTime;
  if (timer_rotation <= rotationRange) return;
  timer_rotation = 0.f;
  lookRotation = Vec3(currentVelocity.x, 0.f, currentVelocity.z);
  // Without horizontal velocity there is no direction to face, so the last facing is kept.
  if (glm::dot(lookRotation, lookRotation) < 1e-10f) return;
  rb->MoveRotation(math::LookRotation(lookRotation, math::Up));
}

void GameEnemy::UpdateJump() {
  timer_jump += world().time.deltaTime;
  if (timer_jump > backJump) jump = -3.f;
}

// Against the aim point of the previous evaluation.
void GameEnemy::TriggerNearPlayer() {
  // Only the gap along z counts, not the sideways distance: with a limit of 10 and the aim at z
  // 100, it fires once the defender is below 110.
  if (triggerNearPlayer || currentPosition.z - currentTarget.z >= triggerNearPlayerDist) return;
  triggerNearPlayer = true;
  if (shouldJump) EnemyJump();
}

void GameEnemy::StopUpdate() { SetUpdates(false); }

// ---- 6. chase, dive and near miss -------------------------------------------------------------

void GameEnemy::ChangeSpeed() {
  if (speedChanged) return;
  const size_t d = size_t(Difficulty());
  Rng& random = world().random;
  speedLerp = random.Range(StaticValues::DiffEnemySpeedLerp[d], StaticValues::DiffEnemySpeedLerp[4]);
  // Reads entries d and d + 1, so DiffEnemyFollow must hold one entry more than the highest
  // difficulty index.
  targetSpeed = StaticValues::PlayerSpeed - random.Range(StaticValues::DiffEnemyFollow[d], StaticValues::DiffEnemyFollow[d + 1]);
  randomOffset = ChaseMode() ? random.Range(-15.f, 15.f) : random.Range(-3.f, 3.f);
  speedChanged = true;
}

void GameEnemy::EnemyJump() {
  // isRun is cleared below, so one start allows one dive, and a defender still waiting cannot
  // dive.
  if (!isRun || isKicked) return;
  timer_jump = 0.f;
  isRun = false;
  // backJump serves twice: here 0.3 is the upward velocity change per physics step, and in
  // UpdateJump it is the seconds until jump returns to -3.
  jump = backJump;
  // Both speeds are set, or UpdateSpeed would pull a former pursuer's dive back towards its chase
  // speed.
  currentSpeed = targetSpeed = StaticValues::enemy_speed_jump;
  jumpMove = UnitTowards(currentPosition, currentTarget);
  isJump = true;
  attackID = world().random.Range(1, 3) == 1 ? "Attack1" : "Attack2";
  if (anim) anim->SetTrigger(attackID);
  Invoke("EndJump", DiveTime);
  Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("enemy_dive", world().time.time).Str("id", gameObject().name.c_str()).End();
}

void GameEnemy::EndJump() {
  // Set before the knock-over so that PrepareEnemy leaves this defender down on later resets.
  doNotRestore = true;
  // The ragdoll takes over the last sampled velocity, so it carries on along the dive.
  ActivateRagdoll(currentVelocity, false);
  ShadowActive(false);
}

void GameEnemy::BackJump() { jump = -3.f; }

void GameEnemy::TriggerNearMiss() {
  if (triggerNearMiss) return;
  // Spent before the distances are tested, so a defender gets one judgement per preparation, at
  // the first step behind the follow line, even if it comes closer later.
  triggerNearMiss = true;
  Runner* p = Runner::Instance;
  if (!p) return;
  const Vec3& runner = p->PlayerPosition();
  if (std::abs(currentPosition.x - runner.x) >= triggerNearMissDist) return;
  // The height window is half the sideways one: a distance of 8 allows under 8 across and under 4
  // up or down.
  if (std::abs(currentPosition.y - runner.y) >= triggerNearMissDist * 0.5f) return;
  p->NearMiss();
  if (shouldJump) EndJump();
}

// ---- 7. knock-overs ---------------------------------------------------------------------------

void GameEnemy::KickEnemy(bool no_restore, bool getScore, bool playSnd) {
  // One hidden at a passed checkpoint is out of play: the end of a run must not throw its
  // ragdoll up out of nowhere.
  if (isKicked || hideEnemy) return;
  // Can only switch the mark on: a defender that already stays down is not made restorable by a
  // later kick.
  if (!doNotRestore) doNotRestore = no_restore;
  isKicked = true;
  AudioManager* audio = AudioManager::Instance;
  if (getScore) {
    if (audio) audio->PlayEnemyKick(currentPosition);
    world().events.Raise(RunCount{RunCount::Kicks});
    prtPos = thisTransform->position() + Vec3(0.f, 5.f, 0.f);
    if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(prtPos, 5);
  }
  if (playSnd && audio) audio->PlayEnemyKick(currentPosition);
  Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("enemy_kicked", world().time.time)
        .Str("id", gameObject().name.c_str())
        .Str("by", getScore ? "teammate" : (playSnd ? "runner" : "stop"))
        .End();
  // Drops a dive's pending EndJump, which would otherwise set doNotRestore after a kick that meant
  // the defender to come back.
  CancelInvoke();
  ActivateRagdoll(Vec3(0.f, world().random.Range(0.f, 15.f), 60.f), true);
  ShadowActive(false);
}

void GameEnemy::ActivateRagdoll(const Vec3& kick, bool addExp) {
  if (isRagdoll) return;
  isRagdoll = true;
  // A defender knocked over while waiting has its updates off, and without them the ragdoll's hide
  // timer would not run.
  SetUpdates(true);
  if (col) col->SetEnabled(false);
  if (rend_body) rend_body->SetEnabled(false);
  ActiveRagdoll(true);
  if (addExp) {
    exp_power = world().random.Range(20.f, 30.f);
    const Runner* p = Runner::Instance;
    // The blast centre lies 2 above and 1.5 behind the runner, so pieces ahead are pushed onwards
    // along the lane.
    exp_pos = (p ? p->PlayerPosition() : currentPosition) + Vec3(0.f, 2.f, -1.5f);
  }
  for (RigidBody* body : rbs_rag) {
    // VelocityChange ignores mass, so light and heavy bones get the same kick and the ragdoll
    // moves off as one.
    body->AddForce(kick, ForceMode::VelocityChange);
    if (addExp) body->AddExplosionForce(exp_power, exp_pos, 25.f, 1.f, ForceMode::VelocityChange);
  }
  // Keeps the runner from starting a defender that was knocked over while it was still waiting.
  if (type != EnemyType::checkpoint && col_trigger) col_trigger->SetEnabled(false);
  rb->isKinematic = true;
}
