// Sections: 1. initialisation and preparation; 2. contacts and joining; 3. slots and the
// physics step; 4. the frame update; 5. jumps and falls; 6. knock-down.
#include "runner/GameTeammate.h"

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/EnemyStatic.h"
#include "level/GameEnemy.h"
#include "level/ObjectBreak.h"
#include "presentation/AudioManager.h"
#include "presentation/GameLayers.h"
#include "presentation/ParticleManager.h"
#include "presentation/ShadowCaster.h"
#include "presentation/SkinCatalogue.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/SkinModels.h"
#include "runner/TeammatesChanged.h"
#include "state/StaticValues.h"

namespace {
void TraceTeammate(World& w, const char* event, const GameObject& o) {
  Trace& trace = w.trace;
  if (trace.enabled()) trace.Begin(event, w.time.time).Str("id", o.name.c_str()).End();
}
}  // namespace

// ---- 1. initialisation and preparation ---------------------------------------------------

void GameTeammate::Awake() {
  thisTransform = &transform();
  rb = gameObject().GetComponent<RigidBody>();
  World& w = world();
  // The zone is created before the particle search below, so that search finds its effects too.
  w.Instantiate(SkinCatalogue::Instance->prt_teammate_zone, thisTransform);
  prts.reserve(4);
  gameObject().GetComponentsInChildren(prts, true);
  init_pos = thisTransform->localPosition();
  Reset();
  // No skin index matches -1, so the first RefreshTeammateSkin builds the models even for skin 0.
  cur_skinID = -1;
  if (GameObject* copy = w.Instantiate(SkinCatalogue::Instance->ShadowCaster, thisTransform))
    shadow = copy->GetComponentInChildren<ShadowCaster>(true);
  rbs_rag.reserve(16);
  col_rag.reserve(16);
  bones_pl_.reserve(16);
  bones_rag_.reserve(16);
}

void GameTeammate::ShadowActive(bool value) {
  if (shadow) shadow->ShadowActive(value);
}

// Returns the teammate to its waiting state at init_pos. Pending calls are dropped first: a late
// StopRagAnim would otherwise switch off the animator of a teammate already prepared again.
void GameTeammate::Reset() {
  CancelInvoke();
  SetEnabled(false);
  isJump = isRun = isRagdoll = isKicked = false;
  if (col) col->SetEnabled(false);
  if (col_trigger) col_trigger->SetEnabled(false);
  timer_ragdoll_hide = timer_foot = 0.f;
  if (rb) rb->isKinematic = true;
  thisTransform->SetLocalPosition(init_pos);
  // Update is off while waiting, so this sample, taken after the move back, supplies the position
  // BeginTeammate uses for its sound and particles.
  SyncVars();
}

void GameTeammate::PrepareTeammate() {
  Reset();
  if (col_trigger) col_trigger->SetEnabled(true);
  thisTransform->SetRotation(math::LookRotation(Vec3(0.f, 0.f, -1.f)));
  // The factor scales the runner's sideways push, so teammates drift apart a little: a push of 4
  // becomes anything from 3 to 5.
  random_offset = world().random.Range(0.75f, 1.25f);
  ShadowActive(true);
  // Joining cleared the marker; a teammate waiting again shows its zone again.
  if (!prts.empty()) prts[0]->Play();
}

// ---- 2. contacts and joining ----------------------------------------------------------------

void GameTeammate::OnTriggerEnter(const Contact& other) {
  // A waiting teammate first checks whether this contact makes it join. The isRun test on the
  // other teammate keeps two overlapping waiting zones from starting each other.
  if (!isRun) {
    bool joins = other.CompareTag("Player");
    if (!joins && other.CompareTag("teammate") && other.rigidbody) {
      const GameTeammate* mate = other.rigidbody->gameObject().GetComponent<GameTeammate>();
      joins = mate && mate->isRun;
    }
    if (joins) {
      if (col_trigger) col_trigger->SetEnabled(false);
      BeginTeammate();
      return;
    }
  }
  // What the teammate knocks over stays restorable: the runner's hits are the ones that keep
  // things down through level resets. A waiting teammate stays standing (TeammateKick needs a
  // running one).
  if (other.CompareTag("enm")) {
    if (GameEnemy* defender = other.rigidbody ? other.rigidbody->gameObject().GetComponent<GameEnemy>() : nullptr)
      defender->KickEnemy(false, true, true);
    TeammateKick(true);
  } else if (other.CompareTag("enmStat")) {
    if (EnemyStatic* blocker = other.gameObject->GetComponent<EnemyStatic>()) blocker->KickEnemy(false);
    TeammateKick(true);
  } else if (other.CompareTag("block")) {
    if (ObjectBreak* obstacle = ObjectBreak::Of(other)) obstacle->BreakObject(false);
    TeammateKick(true);
  }
}

void GameTeammate::BeginTeammate() {
  World& w = world();
  w.haptics().Pulse(HapticPulse::LightImpact);
  if (AudioManager::Instance) AudioManager::Instance->PlayPickTeammate(currentPosition);
  if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(currentPosition, 3);
  if (anim) anim->Rebind();
  if (!prts.empty()) prts[0]->Stop(true, true);
  currentSpeed = RunSpeed;
  rb->isKinematic = false;
  isRun = true;
  SetEnabled(true);
  if (col) col->SetEnabled(true);
  jump = Gravity;
  if (anim) anim->SetTrigger("Run");
  // Primes the timer so the call below passes its interval test as soon as deltaTime is above
  // zero. Without sampled horizontal speed the facing stays as it is.
  timer_rotation = rotationRange;
  UpdateRotation();
  TraceTeammate(w, "teammate_joined", gameObject());
  // Raised once isRun is set, so a listener that calls UpdateDistance gets true for this teammate.
  world().events.Raise(TeammatesChanged{});
}

// ---- 3. slots and the physics step ------------------------------------------------------------

bool GameTeammate::UpdateDistance(int mul) {
  // With a distance of 5, mul 2 gives a band from 10 to 11. Inside it the teammate matches the
  // runner's speed.
  acceleration_pos_min = StaticValues::TeammateDistance * float(mul);
  acceleration_pos_max = acceleration_pos_min + 1.f;
  return isRun;
}

void GameTeammate::FixedUpdate() {
  if (!isRun) return;
  const GamePlayer* p = MainPlayer::player();
  if (!p) return;
  cur_pos = currentPosition.z - p->PlayerPosition().z;
  currentSpeed = p->PlayerSpeed();
  // With a band of 10 to 11 and the runner at 50, a teammate 8 ahead aims for 55 and one 12 ahead
  // for 45.
  if (cur_pos < acceleration_pos_min) currentSpeed += CatchUp;
  else if (cur_pos > acceleration_pos_max) currentSpeed -= CatchUp;
  // Forward speed is corrected fully in one step. Sideways, half the old speed is removed while
  // the scaled push is added, so a constant push of 5 gives 5, 7.5, 8.75 and settles near 10. The
  // vertical term is added as it is, so falls and jumps gather speed step by step.
  const Vec3 change(p->PlayerOffset() * random_offset - 0.5f * currentVelocity.x, jump, currentSpeed - currentVelocity.z);
  rb->AddForce(change, ForceMode::VelocityChange);
  // As the runner does: a second step of one frame builds on the first one's correction.
  currentVelocity.x += change.x;
  // Going from 50 to 55, the first step adds 5 and a second step in the same frame adds 0; with
  // the stale sample it would add 5 again. The vertical part is left out because the force does
  // not read it.
  currentVelocity.z += change.z;
}

// ---- 4. the frame update ----------------------------------------------------------------------

void GameTeammate::SyncVars() {
  deltaTime = world().time.deltaTime;
  currentPosition = thisTransform->position();
  currentVelocity = rb ? rb->velocity() : Vec3(0.f);
  currentJumpPosition = currentPosition + Vec3(0.f, jumpHeight, 0.f);
}

void GameTeammate::Update() {
  SyncVars();
  // A fallen teammate keeps updating just for the shrink, which disables the component when it
  // ends.
  if (isRagdoll) {
    UpdateRagdollHide();
    return;
  }
  UpdateRotation();
  UpdateJump();
  UpdateFootSnd();
}

// No easing and no forward-only rule: a teammate pushed back faces backwards.
void GameTeammate::UpdateRotation() {
  timer_rotation += deltaTime;
  if (timer_rotation <= rotationRange) return;
  timer_rotation = 0.f;
  lookRotation = Vec3(currentVelocity.x, 0.f, currentVelocity.z);
  // Squared length: below a speed of about 0.00001 there is no usable direction to look along, so
  // the last facing is kept.
  if (glm::dot(lookRotation, lookRotation) < 9.9999994e-11f) return;
  rb->MoveRotation(math::LookRotation(lookRotation, math::Up));
}

void GameTeammate::UpdateFootSnd() {
  // The timer is held during a jump: a teammate taking off at 0.2 s steps again 0.15 s after
  // landing.
  if (!isRun || isJump) return;
  timer_foot += deltaTime;
  if (timer_foot <= footStepRange) return;
  timer_foot = 0.f;
  footSndPos = currentPosition - Vec3(0.f, FootSoundDrop, 0.f);
  if (AudioManager::Instance) AudioManager::Instance->PlayFootStep(footSndPos);
}

// ---- 5. jumps and falls -----------------------------------------------------------------------

bool GameTeammate::GroundBelow() {
  // The ray starts 0.25 above the position, so ground level with the feet still lies below its
  // start, and it reaches 2.75 under them. One hit is enough, hence the single-entry buffer.
  return world().physics().Raycast(currentJumpPosition, -math::Up, raycastHits.data(), int(raycastHits.size()),
                                   RayLength, GameLayers::Mask(GameLayers::Terrain)) > 0;
}

void GameTeammate::UpdateJump() {
  // In the air this looks for ground to land on; on the ground it looks for missing ground, which
  // starts a fall. Both share one timer, so there is at most one ray per frame.
  timer_jump_ray += deltaTime;
  if (isJump) {
    timer_jump += deltaTime;
    // Runs before the landing test. Both timers advance together and the ray timer starts 0.5
    // behind, so by the first test at 0.52 s the upward push has already ended and StopJump need
    // not restore gravity.
    if (timer_jump > backJump) jump = Gravity;
    if (timer_jump_ray > jumpRange) {
      timer_jump_ray = 0.f;
      if (GroundBelow()) StopJump();
    }
    return;
  }
  if (timer_jump_ray > jumpRange) {
    timer_jump_ray = 0.f;
    if (!GroundBelow()) JumpIn();
  }
}

// Clears triggers that an earlier jump may have left pending, so they cannot start a stale
// transition.
void GameTeammate::ResetJumpTriggers() {
  if (!anim) return;
  anim->ResetTrigger("JumpIn");
  anim->ResetTrigger("Jump");
  anim->ResetTrigger("JumpStop");
}

void GameTeammate::TeammateJump(float jumpForce) {
  world().haptics().Pulse(HapticPulse::LightImpact);
  if (AudioManager::Instance) AudioManager::Instance->PlayJump(currentPosition);
  isJump = true;
  timer_jump = 0.f;
  // The first ground test comes 0.52 s later, once the teammate has left the ground.
  timer_jump_ray = -0.5f;
  // Takes the place of gravity and is added every physics step, not once, until UpdateJump or
  // BackJump puts Gravity back.
  jump = jumpForce;
  ResetJumpTriggers();
  if (anim) anim->SetTrigger("Jump");
}

// A fall off an edge: same timers as a jump, but the pull is left alone, so there is no upward
// push.
void GameTeammate::JumpIn() {
  isJump = true;
  timer_jump = 0.f;
  timer_jump_ray = -0.5f;
  if (anim) anim->SetTrigger("JumpIn");
}

// Landing keeps the speed: the slot drives it.
void GameTeammate::StopJump() {
  // Must come before the trigger below, since it clears JumpStop as well.
  ResetJumpTriggers();
  if (anim) anim->SetTrigger("JumpStop");
  isJump = false;
}

// Animation alone: isJump and the timers are untouched, so ground tests carry on as before.
void GameTeammate::CheckpointJump() {
  const bool first = world().random.Range(0, 2) == 0;
  if (anim) anim->SetTrigger(first ? "check1" : "check2");
}

void GameTeammate::BackJump() { jump = Gravity; }

// ---- 6. knock-down ----------------------------------------------------------------------------

void GameTeammate::TeammateKick(bool isKick) {
  // One fall per run: a second contact finds isKicked set, and Reset clears it.
  if (!isRun || isKicked) return;
  World& w = world();
  w.haptics().Pulse(HapticPulse::MediumImpact);
  if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(currentPosition, 0);
  // Set before ActiveRagdoll, which copies the model's pose to the ragdoll only while isRagdoll is
  // true.
  isKicked = isRagdoll = true;
  isRun = false;
  if (col) col->SetEnabled(false);
  // With a sideways speed of 8, a contact gives (2, 10, 30); the other case ignores the run's
  // velocity.
  const Vec3 push = isKick ? Vec3(0.25f * currentVelocity.x, 10.f, 30.f) : Vec3(0.f, 5.f, 40.f);
  if (rend_body) rend_body->SetEnabled(false);
  // Has to precede the loop: it makes the ragdoll's bodies non-kinematic, and kinematic bodies do
  // not respond to forces.
  ActiveRagdoll(true);
  for (RigidBody* body : rbs_rag) {
    body->AddForce(push, ForceMode::VelocityChange);
    body->AddTorque(push, ForceMode::VelocityChange);
  }
  // Holds the teammate's own body where it fell while the separate ragdoll flies on.
  rb->isKinematic = true;
  TraceTeammate(w, "teammate_down", gameObject());
  world().events.Raise(TeammatesChanged{});
  ShadowActive(false);
}
