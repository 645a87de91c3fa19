// The runner's contacts (hearts lost, slowed, tackled into the ragdoll), near misses and the
// fire rush, the shield and the balloon, the protection aura.
//
// Protection (shield, fire rush, the invulnerability after a restore or a hit) is three
// independent states that may overlap; the aura shows while a shield or a rush lasts.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "level/EnemyStatic.h"
#include "level/FlyTrigger.h"
#include "level/GameEnemy.h"
#include "level/ObjectBreak.h"
#include "level/RunEvents.h"
#include "level/ShieldTrigger.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "presentation/ParticleManager.h"
#include "presentation/ShadowCaster.h"
#include "runner/BallRagdoll.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/PlayerHandLeft.h"
#include "runner/RunnerEvents.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

namespace {
// Sorts what the runner touches by tag and turns it into a knock on the other object, a lost heart
// or a tackle. A contact runs from OnTriggerEnter, for obstacles by way of BlockContact, to
// PlayerDamage, which raises HeartLost and then chooses between a short invulnerability and
// PlayerKick. Near misses gather points in GameData until StartFireRush, and picked-up items are
// held until a delayed drop. IsProtected ties these together, since the shield, the rush and the
// invulnerability each set one of the flags it reads.
constexpr float SlowMoDelay = 0.05f;
constexpr float SlowMoScale = 0.05f;
// A hit's invulnerability: the last two of the ten flicker steps, without flashing (about 0.3 s).
constexpr float HitRestoreTimer = 0.1f;
constexpr int HitRestoreCount = 8;
constexpr int FirePointsForRush = 5;
const Vec3 ShieldInHand{-0.1f, 0.2f, 0.f};
const Vec3 ShieldInHandEuler{-160.f, -50.f, 25.f};
const Vec3 BalloonInHand{-0.18f, 0.17f, 0.1f};
const Vec3 BalloonInHandEuler{-15.f, 10.f, -52.f};
constexpr int CarryLayer = 1;
}  // namespace

// ---- contacts ---------------------------------------------------------------------------------

void GamePlayer::OnTriggerEnter(const Contact& other) {
  if (isFinished) return;
  if (other.CompareTag("enm")) {
    world().haptics().Pulse(HapticPulse::HeavyImpact);
    // The defender is looked up on the object of the touched rigid body, so a contact without a
    // body kicks nobody. The kick comes before the protection test: a shielded or rushing runner
    // still knocks defenders over.
    if (GameEnemy* defender = other.rigidbody ? other.rigidbody->gameObject().GetComponent<GameEnemy>() : nullptr)
      defender->KickEnemy(true, false, true);
    if (IsProtected()) return;
    // A defender knocks the heart out but does not slow the runner.
    currentSpeed = StaticValues::PlayerSpeed;
    PlayerDamage(false);
  } else if (other.CompareTag("enmStat")) {
    world().haptics().Pulse(HapticPulse::HeavyImpact);
    if (EnemyStatic* blocker = other.gameObject->GetComponent<EnemyStatic>()) blocker->KickEnemy(true);
    if (IsProtected()) return;
    isDamaged = true;
    currentSpeed = StaticValues::PlayerSpeedDamage;
    PlayerDamage(false);
  } else if (other.CompareTag("block")) {
    // An obstacle without a breakable is solid.
    ObjectBreak* obstacle = ObjectBreak::Of(other);
    // The id is read before BreakObject runs, so the choice in BlockContact does not depend on
    // what breaking does to the obstacle.
    const int break_id = obstacle ? obstacle->break_id : -1;
    world().haptics().Pulse(HapticPulse::HeavyImpact);
    if (obstacle) obstacle->BreakObject(true);
    Trace& trace = world().trace;
    if (break_id == -1 && trace.enabled())
      trace.Begin("solid_hit", world().time.time).Str("id", other.gameObject ? other.gameObject->name.c_str() : "").End();
    BlockContact(break_id);
  }
}

// Protection is tested only for breakable obstacles. With a shield on, break_id 2 costs nothing
// and at most plays the stumble, while break_id -1 goes to PlayerDamage(true) and ends in a tackle
// all the same.
void GamePlayer::BlockContact(int break_id) {
  if (break_id == -1) {
    PlayerDamage(true);
  } else if (IsProtected()) {
    if (!isJump && anim) anim->SetTrigger("JumpRun");
  } else {
    isDamaged = true;
    currentSpeed = StaticValues::PlayerSpeedDamage;
    PlayerDamage(false);
  }
}

// Raises HeartLost in both cases, then decides by the count that comes back. With 2 hearts left
// and autoGoReset false the run goes on; with 0 left, or with autoGoReset true at any count, it
// ends in PlayerKick.
void GamePlayer::PlayerDamage(bool autoGoReset) {
  world().haptics().Pulse(HapticPulse::HeavyImpact);
  timer_speedRevert = 0.f;
  if (!isJump && anim) anim->SetTrigger("JumpRun");
  const int hearts = world().events.Raise(HeartLost{}).heart_count;
  if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(currentPosition, 7);
  if (hearts > 0 && !autoGoReset) {
    // Delayed calls go by name, so the string has to match an operation listed in EZ_OPS in the
    // header.
    Invoke("GoSlowMo", SlowMoDelay);
    // The timer starts halfway to the 0.2 s step: the count reaches 9 after about 0.1 s and 10
    // about 0.2 s later, when UpdateRestoreSkin clears isRestored.
    timer_restoreSkin = HitRestoreTimer;
    restoreSkinChangeCount = HitRestoreCount;
    isRestored = true;
    // Written explicitly because UpdateRestoreSkin ends a period without clearing the flag, which
    // an earlier ActivateRestore may have set.
    isFlicker = false;
    return;
  }
  PlayerKick();
}

void GamePlayer::GoSlowMo() {
  if (CameraManager::Instance) CameraManager::Instance->SlowMoActivate(0.f, SlowMoScale);
}

void GamePlayer::PlayerKick() {
  // Several contacts can arrive before the collider is off; the guard lets just the first one
  // throw the ragdoll and raise RunEnds.
  if (isKicked) return;
  if (shadow) shadow->ShadowActive(false);
  world().haptics().Pulse(HapticPulse::Failure);
  move_offset = lerp_offset = 0.f;
  isKicked = true;
  SetEnabled(false);
  col->SetEnabled(false);
  if (anim) anim->SetEnabled(false);
  if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(currentPosition, 0);
  // A quarter of the sideways speed carries over into the flight. At x velocity 8, k is 2, so the
  // bones fly at (2, 15, 30) and spin at (30, 225, 450).
  const float k = 0.25f * currentVelocity.x;
  // Copies the body's pose onto the bones and ends their kinematic state, so it has to come before
  // the loop that gives them velocities.
  ActiveRagdoll(true);
  if (rend_body) rend_body->SetEnabled(false);
  rb->isKinematic = true;
  // The bones were carried along by the running body and report its motion; the kick is the
  // whole of their flight, so they take it from rest.
  for (RigidBody* body : rbs_rag) {
    body->SetVelocity(Vec3(k, 15.f, 30.f));
    body->SetAngularVelocity(Vec3(15.f * k, 225.f, 450.f));
  }
  // Places the physical ball at the right hand before KickBall sends it off.
  LetGoOfBall();
  if (BallRagdoll* ball = BallRagdoll::Instance)
    ball->KickBall(Vec3(k, 20.f, 30.f), mesh_ball, CarriedBallMaterial());
  Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("tackled", world().time.time).Int("hearts", world().events.Raise(RunState{}).heart_count).End();
  // Raised last, so whoever handles the end of the run finds the runner already switched off and
  // the ragdoll in flight.
  world().events.Raise(RunEnds{false});
}

// ---- near misses and the fire rush ---------------------------------------------------------------

void GamePlayer::NearMiss() {
  const bool protectedNow = IsProtected();
  GameData& g = *GameData::data;
  // Points already at the limit are not raised further, but an unprotected near miss then still
  // starts a rush.
  const bool counted = !protectedNow && g.fires < FirePointsForRush;
  Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("near_miss", world().time.time).Bool("counted", counted).End();
  if (protectedNow) return;
  world().events.Raise(NearMissShown{});
  if (AudioManager::Instance) AudioManager::Instance->PlayWhoosh();
  if (anim) anim->SetTrigger("JumpRun");
  if (counted) {
    ++g.fires;
    world().events.Raise(FireCollected{g.fires});
    // The fourth point returns here; the fifth falls through to the rush.
    if (g.fires < FirePointsForRush) return;
  }
  StartFireRush();
}

// Starts the count from zero with the length worked out anew: upgrade level 3 adds three
// increments to the base length. Without game data the level counts as 0. A rush begun in the air
// leaves the current speed alone.
void GamePlayer::StartFireRush() {
  timer_fireRush = 0.f;
  fireRush = true;
  if (!isJump) currentSpeed = StaticValues::PlayerSpeedFire;
  const int upgrade = GameData::data ? GameData::data->lvls[1] : 0;
  fireRushTime = StaticValues::FireRushLength + StaticValues::FireRushIncremental * float(upgrade);
  if (prts[1]) prts[1]->Play();
  ShowProtection();
  world().events.Raise(FireRushShown{true});
  Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("fire_rush", world().time.time).Bool("on", true).End();
}

void GamePlayer::UpdateFireRush() {
  if (!fireRush) return;
  timer_fireRush += deltaTime;
  if (timer_fireRush > fireRushTime) StopFireRush();
}

void GamePlayer::StopFireRush() {
  // Makes the call harmless when no rush is on, so Finish can call it unconditionally without
  // losing speed or points.
  if (!fireRush) return;
  fireRush = false;
  currentSpeed = StaticValues::PlayerSpeed;
  HideProtection();
  // The next rush has to be earned with five new near misses.
  if (GameData::data) GameData::data->fires = 0;
  world().events.Raise(FirePointsShown{0});
  world().events.Raise(FireRushShown{false});
  if (prts[1]) prts[1]->Stop(true, false);
  Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("fire_rush", world().time.time).Bool("on", false).End();
}

// ---- shield and balloon -----------------------------------------------------------------------

void GamePlayer::HoldItem(Transform& item, const Vec3& position, const Vec3& euler) {
  // A body model without a left hand leaves the item on the runner itself, with the same local
  // offsets.
  item.SetParent(player_hand_left ? player_hand_left->thisTransform : thisTransform, false);
  item.SetLocalPosition(position);
  item.SetLocalEulerAngles(euler);
}

// An item still under the hand would be destroyed with the body model when NewPlayerSkin replaces
// it.
void GamePlayer::ReleaseItem(Transform& item) { item.SetParent(MainPlayer::thisTransform, true); }

// A null shield still protects for the full time; only the hand stays empty.
void GamePlayer::PickShield(Transform* shield) {
  world().haptics().Pulse(HapticPulse::MediumImpact);
  shieldTrigger = shield;
  if (shield) HoldItem(*shield, ShieldInHand, ShieldInHandEuler);
  hasShield = true;
  if (anim) {
    anim->Play("Shield", CarryLayer, 0.f);
    anim->SetLayerWeight(CarryLayer, 1.f);
  }
  ShowProtection();
  Invoke("DropShield", StaticValues::TimeShield);
}

void GamePlayer::DropShield() {
  if (!hasShield) return;
  // Without this, a shield dropped early would leave its timed call waiting, and that call would
  // cut short the next shield.
  CancelInvoke("DropShield");
  world().haptics().Pulse(HapticPulse::LightImpact);
  hasShield = false;
  if (anim) anim->SetLayerWeight(CarryLayer, 0.f);
  if (shieldTrigger) {
    ReleaseItem(*shieldTrigger);
    if (ShieldTrigger* shield = shieldTrigger->gameObject().GetComponent<ShieldTrigger>()) shield->DropShield();
  }
  HideProtection();
}

void GamePlayer::PickFly(Transform* fly, float fly_time, float jump_power) {
  world().haptics().Pulse(HapticPulse::MediumImpact);
  flyTrigger = fly;
  // The first ground test comes about 1.02 s later, once the balloon has lifted the runner.
  timer_jump = -1.f;
  timer_jump_ray = -1.f;
  ResetJumpTriggers();
  isJump = true;
  // A push in progress keeps its own speed.
  if (!isPushed) currentSpeed = StaticValues::PlayerSpeed;
  isFly = true;
  jump = jump_power;
  if (anim) {
    anim->Play("Balloon", CarryLayer, 0.f);
    anim->SetTrigger("JumpIn");
    anim->SetLayerWeight(CarryLayer, 1.f);
  }
  if (fly) HoldItem(*fly, BalloonInHand, BalloonInHandEuler);
  Invoke("DropFly", fly_time);
}

// Ends the lift but leaves isJump set, because the runner is still in the air; it sinks under
// Gravity until the ground test finds it landed.
void GamePlayer::DropFly() {
  if (!isFly) return;
  CancelInvoke("DropFly");
  world().haptics().Pulse(HapticPulse::LightImpact);
  if (flyTrigger) {
    ReleaseItem(*flyTrigger);
    if (FlyTrigger* balloon = flyTrigger->gameObject().GetComponent<FlyTrigger>()) balloon->DropFly();
  }
  isFly = false;
  if (anim) anim->SetLayerWeight(CarryLayer, 0.f);
  jump = Gravity;
}

void GamePlayer::ShowProtection() {
  if (prts[2]) prts[2]->Play();
}

void GamePlayer::HideProtection() {
  // Callers clear their own flag first. If a rush ends while a shield is held, the aura stays on
  // until DropShield. The invulnerability is not asked about, as it shows no aura.
  if (hasShield || fireRush) return;
  if (prts[2]) prts[2]->Stop(true, false);
}
