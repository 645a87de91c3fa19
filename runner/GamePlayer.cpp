// Sections: 1. initialisation and preparation; 2. start and input; 3. the frame update and its
// steps; 4. the physics step; 5. jumps and falls; 6. the camera target; 7. small operations.
#include "runner/GamePlayer.h"

#include <algorithm>

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "level/ScaleBone.h"
#include "presentation/AudioManager.h"
#include "presentation/GameLayers.h"
#include "presentation/ShadowCaster.h"
#include "presentation/SkinCatalogue.h"
#include "runner/BallRagdoll.h"
#include "runner/MainPlayer.h"
#include "runner/RunnerEvents.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

namespace {
// The scalar part w comes first, as in the Quat that Nlerp builds.
const Quat Identity{1.f, 0.f, 0.f, 0.f};

// Normalised interpolation along the shorter arc.
Quat Nlerp(const Quat& a, Quat b, float t) {
  // A quaternion and its negative are the same rotation, so b can be flipped freely. With the dot
  // product at 0 or above, the blend of two unit quaternions is at least about 0.71 long, and
  // normalize never meets a zero length.
  if (glm::dot(a, b) < 0.f) b = -b;
  return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                             a.z + (b.z - a.z) * t));
}
}  // namespace

// ---- 1. initialisation and preparation ---------------------------------------------------

void GamePlayer::Awake() {
  thisTransform = &transform();
  rb = gameObject().GetComponent<RigidBody>();
  col = gameObject().GetComponent<CapsuleCollider>();
  std::vector<ParticleEffect*> effects;
  gameObject().GetComponentsInChildren(effects, true);
  // Effects fill the slots in the order the search finds them, so reordering the children changes
  // which effect each index plays. Slots left over stay null, hence the checks before use.
  for (size_t i = 0; i < prts.size() && i < effects.size(); ++i) prts[i] = effects[i];
  if (GameObject* copy = world().Instantiate(SkinCatalogue::Instance->ShadowCaster, thisTransform))
    shadow = copy->GetComponentInChildren<ShadowCaster>(true);
  trn_pl.reserve(32);
  trn_rag.reserve(32);
  rag_rest.reserve(32);
  rbs_rag.reserve(32);
  col_rag.reserve(32);
  SetRestorePosition(Vec3(0.f));
  SetEnabled(false);
}

// A push, a slowdown and a landing all return to this speed, so a fire rush that is still on
// carries over them.
float GamePlayer::RunSpeed() const { return fireRush ? StaticValues::PlayerSpeedFire : StaticValues::PlayerSpeed; }

void GamePlayer::ResetPlayer() {
  // Delayed calls left from the last attempt must not fire into the new one.
  CancelInvoke();
  for (int i = 0; i < 2; ++i)
    if (prts[size_t(i)]) prts[size_t(i)]->Stop(true, true);
  SetEnabled(false);
  isKicked = fireRush = isFinished = hasShield = isJump = isFly = move = isRun = false;
  throwBall = isDamaged = isPushed = goAlign = false;
  if (col) col->SetEnabled(false);
  timer_speedRevert = timer_pushRevert = timer_foot = move_offset = lerp_offset = 0.f;
  if (prts[2]) prts[2]->Stop(true, false);
  if (rb) rb->isKinematic = true;
}

void GamePlayer::ResetModelRoot() {
  if (trn_pl.empty()) return;
  trn_pl[0]->SetLocalPosition(Vec3(0.f));
  trn_pl[0]->SetLocalRotation(thisTransform->rotation());
}

void GamePlayer::FaceForward() {
  // UpdateRotation blends from target_rot, so a stale value here would turn the runner back
  // towards its old heading.
  target_rot = Identity;
  rb->SetRotation(Identity);
  ResetModelRoot();
}

void GamePlayer::ResetJumpTriggers() {
  if (!anim) return;
  anim->ResetTrigger("JumpRun");
  anim->ResetTrigger("JumpIn");
  anim->ResetTrigger("Jump");
  anim->ResetTrigger("JumpStop");
}

void GamePlayer::PreparePlayer() {
  ResetPlayer();
  InsertPlayer(-1, -1, false, false);
  if (anim) {
    ResetJumpTriggers();
    anim->speed = 1.f;
    anim->applyRootMotion = false;
    anim->ResetTrigger("Run");
    ResetJumpTriggers();
    anim->Play("Idle", -1, 0.f);
    anim->SetLayerWeight(1, 0.f);
  }
  // The root is turned to Identity before ResetModelRoot, which copies the root's rotation to the
  // model.
  thisTransform->SetPositionAndRotation(restorePosition, Identity);
  thisTransform->SetLocalScale(Vec3(Scale));
  ResetModelRoot();
  if (shadow) shadow->ShadowActive(true);
  // The update stays off until Begin, so this sample is what gives FollowPosition the restore
  // point in the meantime.
  SyncVars();
}

// ---- 2. start and input -------------------------------------------------------------------

void GamePlayer::Begin() {
  if (prts[0]) prts[0]->Play();
  rb->isKinematic = false;
  SyncVars();
  isRun = true;
  col->SetEnabled(true);
  // jump is the vertical speed added in every physics step, so Gravity here is a change per step
  // and not per second.
  jump = Gravity;
  if (move) {
    move = false;
    move_offset = 0.f;
  }
  if (anim) anim->SetTrigger("Run");
  currentSpeed = RunSpeed();
  // The body gets its full forward speed at once; starting from rest, the first update could read
  // a forward speed below 1 and take the runner for a blocked one that needs a push.
  rb->SetVelocity(Vec3(currentVelocity.x, currentVelocity.y, currentSpeed));
  SetEnabled(true);
}

void GamePlayer::SetInput(float offset) {
  move = true;
  move_offset = offset;
}

void GamePlayer::StopInput() {
  if (!move) return;
  move = false;
  move_offset = 0.f;
}

void GamePlayer::ActivateAlign(float value) {
  DropShield();
  DropFly();
  goAlign = true;
  // The runner is steered into a lane one unit wide: value 2 gives 1.5 to 2.5. Rotation updates
  // are skipped while aligning, so the runner keeps facing forward.
  alignMin = value - 0.5f;
  alignMax = value + 0.5f;
  FaceForward();
}

void GamePlayer::StopAlign() { goAlign = false; }

bool GamePlayer::OnField() const {
  return std::abs(currentPosition.x) <= StaticValues::FieldHalfWidth && currentPosition.y >= -FallDepth;
}

// Reads the transform itself, because currentPosition is sampled by the frame update and can be
// several physics steps old when a checkpoint asks.
bool GamePlayer::RunsPast(float z) const { return isRun && !isKicked && thisTransform->position().z >= z; }

void GamePlayer::Fell() {
  Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("fell", world().time.time)
        .Num("x", currentPosition.x).Num("y", currentPosition.y).Num("z", currentPosition.z)
        .End();
  PlayerKick();
}

// ---- 3. the frame update ------------------------------------------------------------------

void GamePlayer::SyncVars() {
  // The steps of the frame update work on this one sample. Without game data it assumes difficulty
  // 0 and no chase.
  deltaTime = world().time.deltaTime;
  currentPosition = thisTransform->position();
  const bool chase = GameData::data && GameData::data->ChaseMode;
  const int difficulty = GameData::data ? GameData::data->difficulty : 0;
  const float ahead = chase ? targetOffset : StaticValues::DiffEnemyTargetAB[size_t(difficulty)];
  currentTarget = currentPosition + Vec3(0.f, 0.f, ahead);
  currentVelocity = rb->velocity();
  currentJumpPosition = currentPosition + Vec3(0.f, jumpHeight, 0.f);
  backPosition = currentPosition.z - 24.f;
  enemyFollowPosition = currentPosition.z - 2.f;
}

void GamePlayer::Update() {
  SyncVars();
  // After the finish, leaving the field no longer counts as a fall.
  if (!isFinished && !OnField()) {
    Fell();
    return;
  }
  UpdateOffset();
  // Runs after UpdateOffset because it overwrites both offsets: the finger has no say while
  // aligning, and the push is not smoothed.
  if (goAlign) UpdateAlign();
  if (isFinished) {
    UpdateFinished();
    return;
  }
  if (!goAlign) UpdateRotation();
  UpdatePushJump();
  UpdateSpeedRevert();
  UpdateJump();
  UpdateFootSnd();
  UpdateRestoreSkin();
  UpdateFireRush();
  UpdateProgress();
}

void GamePlayer::UpdateProgress() {
  timer_progress += deltaTime;
  if (timer_progress <= progressRange) return;
  timer_progress = 0.f;
  world().events.Raise(RunProgress{});
}

void GamePlayer::UpdateOffset() {
  // Clamp01 keeps a long frame from overshooting the target. With a factor of 0.25, an offset of 8
  // is approached as 2, then 3.5.
  lerp_offset += (move_offset - lerp_offset) * math::Clamp01(deltaTime * StaticValues::ControlLerp);
}

void GamePlayer::UpdateAlign() {
  const float x = currentPosition.x;
  // Through FixedUpdate a push of 15 settles at a sideways speed of 30; inside the lane the push
  // is 0 and that speed halves with each step.
  const float push = x > alignMax ? -15.f : (x < alignMin ? 15.f : 0.f);
  move_offset = lerp_offset = push;
}

void GamePlayer::UpdateRotation() {
  // The forward part is taken as its size: the runner never turns to face backwards.
  lookRotation = Vec3(currentVelocity.x, 0.f, std::abs(currentVelocity.z));
  // A vector of almost no length has no direction to look in, so the last facing is kept.
  if (glm::dot(lookRotation, lookRotation) < 9.9999994e-11f) return;
  // Half the remaining turn is made per frame: a gap of 90 degrees shrinks to 45, then 22.5.
  target_rot = Nlerp(target_rot, math::LookRotation(lookRotation, math::Up), 0.5f);
  rb->MoveRotation(target_rot);
}

void GamePlayer::UpdatePushJump() {
  if (!isPushed) {
    // After a push the timer stands just above PushTime and runs down from there, so a blocked
    // runner waits about as long as the push lasted before the next one starts by itself.
    timer_pushRevert -= deltaTime;
    if (timer_pushRevert > 0.f || currentVelocity.z >= 1.f) return;
    timer_pushRevert = 0.f;
    currentSpeed = PushSpeed;
    isPushed = true;
  }
  timer_pushRevert += deltaTime;
  if (timer_pushRevert <= PushTime) return;
  currentSpeed = RunSpeed();
  SyncVars();
  isPushed = false;
}

void GamePlayer::UpdateSpeedRevert() {
  if (!isDamaged) return;
  timer_speedRevert += deltaTime;
  const int difficulty = GameData::data ? GameData::data->difficulty : 0;
  if (timer_speedRevert <= StaticValues::DiffSpeedRevertTime[size_t(difficulty)]) return;
  isDamaged = false;
  currentSpeed = RunSpeed();
}

void GamePlayer::UpdateFootSnd() {
  if (!isRun || isJump) return;
  timer_foot += deltaTime;
  // The timer holds its value in the air, so the step rhythm resumes on landing from where it
  // stopped.
  if (timer_foot <= footStepRange) return;
  timer_foot = 0.f;
  if (AudioManager::Instance) AudioManager::Instance->PlayFootStep(currentPosition);
}

// ---- 4. the physics step --------------------------------------------------------------------

void GamePlayer::FixedUpdate() {
  CountTouchdownOverTrigger();
  Vec3 change(lerp_offset - 0.5f * currentVelocity.x, jump, currentSpeed - currentVelocity.z);
  // No step carries the body across the field's edge: at full steering it moves 3.6 sideways a
  // step, more than the side colliders are thick, and in the air it flies over them. A body
  // found outside is not pulled back across them; the frame update ends the attempt.
  const float x = rb->position().x;
  // The limit is for the body's centre; the collider's radius is unscaled, so it is multiplied by
  // the runner's scale.
  const float reach = StaticValues::FieldHalfWidth - col->radius() * Scale - WallClearance;
  // Uses the body's live velocity, since a contact may have changed it after the frame's sample.
  const float vx = rb->velocity().x + change.x;
  // These bounds are the speeds that bring x exactly to either limit in one step. Including 0
  // keeps the lower bound from passing the upper: with x one unit beyond reach the upper bound is
  // 0, so the body may move inwards or stay but not go further out.
  const float allowed = std::clamp(vx, std::min(0.f, (-reach - x) / Clock::FixedStep),
                                   std::max(0.f, (reach - x) / Clock::FixedStep));
  change.x += allowed - vx;
  // The forward error is corrected in full, jump is added whole, and sideways half the old speed
  // is dropped before lerp_offset is added: an offset of 10 settles at 20.
  rb->AddForce(change, ForceMode::VelocityChange);
  // A slow frame runs several steps on one frame's sample: each step's correction builds on what
  // the last one set, or the corrections would pile up and fling the runner about.
  currentVelocity.x += change.x;
  // The vertical part needs no such update, because jump is added without reading
  // currentVelocity.y.
  currentVelocity.z += change.z;
}

// ---- 5. jumps and falls ---------------------------------------------------------------------

bool GamePlayer::GroundBelow() {
  // The ray starts jumpHeight above the runner's position and tests terrain only; the hits
  // themselves are not read, just their number.
  return world().physics().Raycast(currentJumpPosition, -math::Up, raycastHits.data(), int(raycastHits.size()),
                                   RayLength, GameLayers::Mask(GameLayers::Terrain)) > 0;
}

void GamePlayer::UpdateJump() {
  timer_jump_ray += deltaTime;
  if (isJump) {
    timer_jump += deltaTime;
    // The upward change ends after backJump seconds, and gravity takes over unless the runner is
    // flying.
    if (timer_jump > backJump && !isFly) jump = Gravity;
    if (timer_jump_ray > jumpRange) {
      timer_jump_ray = 0.f;
      if (GroundBelow()) StopJump();
    }
    return;
  }
  if (timer_jump_ray > jumpRange) {
    timer_jump_ray = 0.f;
    // Ground lost without a jump, as at a ledge, enters the same airborne state.
    if (!GroundBelow()) JumpIn();
  }
}

void GamePlayer::PlayerJump(float jumpForce) {
  if (AudioManager::Instance) AudioManager::Instance->PlayJump(currentPosition);
  world().haptics().Pulse(HapticPulse::LightImpact);
  isJump = true;
  timer_jump = 0.f;
  // The first ground test comes 0.52 s later, once the runner has left the ground.
  timer_jump_ray = -0.5f;
  // In the air even a fire rush drops to the plain speed; StopJump gives it back on landing. A
  // push in progress keeps its own speed.
  if (!isPushed) currentSpeed = StaticValues::PlayerSpeed;
  jump = jumpForce;
  // Comes before SetTrigger because Jump is among the triggers it clears.
  ResetJumpTriggers();
  if (anim) anim->SetTrigger("Jump");
}

// jump is left as it is, so a runner that merely lost the ground gets no lift.
void GamePlayer::JumpIn() {
  isJump = true;
  timer_jump = 0.f;
  timer_jump_ray = -0.5f;
  if (!isPushed) currentSpeed = StaticValues::PlayerSpeed;
  if (anim) anim->SetTrigger("JumpIn");
}

void GamePlayer::StopJump() {
  ResetJumpTriggers();
  if (anim) anim->SetTrigger("JumpStop");
  isJump = false;
  currentSpeed = RunSpeed();
}

// ---- 6. the camera target ---------------------------------------------------------------------

const Vec3& GamePlayer::FollowPosition() {
  // A kicked runner takes precedence over a thrown ball, and the ball over the running position.
  // The result is a reference to one member, which the next call overwrites.
  if (isKicked && ragScaleBone) {
    const Vec3 bone = ragScaleBone->ThisTransform();
    // The point lies three quarters of the way from the bone to the runner: bone z 10 and runner z
    // 2 give 4.
    camFollowPosition = bone + (currentPosition - bone) * 0.75f;
    return camFollowPosition;
  }
  if (throwBall && BallRagdoll::Instance) {
    camFollowPosition = BallRagdoll::Instance->Position();
    return camFollowPosition;
  }
  camFollowPosition = currentPosition;
  // The camera follows only two thirds of the sideways movement, so x 3 becomes 2; a chase keeps
  // the full value.
  if (!(GameData::data && GameData::data->ChaseMode)) camFollowPosition.x /= 1.5f;
  return camFollowPosition;
}

// ---- 7. small operations ----------------------------------------------------------------------

void GamePlayer::StartJump() {
  isJump = true;
  if (!isPushed) currentSpeed = StaticValues::PlayerSpeed;
}

void GamePlayer::BackJump() { jump = Gravity; }

void GamePlayer::RevertSpeed() { currentSpeed = RunSpeed(); }

void GamePlayer::CheckpointJump() {
  // The upper bound is exclusive, so the draw is 0 or 1.
  const bool first = world().random.Range(0, 2) == 0;
  if (anim) anim->SetTrigger(first ? "check1" : "check2");
}

void GamePlayer::PlayerPush() {
  // Starting from 0 gives this push its full PushTime, whatever was left of the wait after an
  // earlier one.
  timer_pushRevert = 0.f;
  currentSpeed = PushSpeed;
  isPushed = true;
}
