/*
 * Carries the ball from its parked state through a steered throw, or a loose tumble, to the report
 * of its landing. ThrowBall and KickBall share Release and TakeLook, but of the two only ThrowBall
 * sets isThrow, which opens the steering in FixedUpdate, the clock in Update and the trigger
 * handler. A landing trigger does not end the flight itself: it moves timer to maxWait, and the
 * next Update calls BallDown, which schedules GoFinish to raise BallLanded. Awake has to run
 * first, since rb and col are used without a null check, while rend may be missing.
 */
#include "runner/BallRagdoll.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "level/FinishCircle.h"
#include "level/FinishObject.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "runner/PowerLine.h"
#include "runner/RunnerEvents.h"
#include "runner/StartControl.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

BallRagdoll* BallRagdoll::Instance = nullptr;

namespace {
const Vec3 ParkedEuler{0.f, 0.f, 1.f};
}  // namespace

void BallRagdoll::Awake() {
  world().RegisterSlot(Instance, this);
  thisTransform = &transform();
  rb = gameObject().GetComponent<RigidBody>();
  col = gameObject().GetComponent<MeshCollider>();
  rend = gameObject().GetComponentInChildren<MeshRenderer>(true);
}

// ---- parking and placing ------------------------------------------------------------------------

void BallRagdoll::ResetPose(const Vec3& pos) {
  rb->SetPosition(pos);
  rb->SetRotation(math::Euler(ParkedEuler));
  rb->SetInertiaTensor(Vec3(1.f));
  rb->ResetCenterOfMass();
}

// timer and move_offset keep their old values here, because ThrowBall restarts both.
void BallRagdoll::ResetBallRagdoll() {
  isDown = isThrow = false;
  rb->isKinematic = true;
  if (rend) rend->SetEnabled(false);
  col->SetEnabled(false);
  ResetPose(Vec3(0.f));
}

void BallRagdoll::SetBallPosition(const Vec3& pos) {
  // Interpolation is off during the move so that the drawn ball jumps to its new place instead of
  // gliding there from the old one.
  rb->interpolate = false;
  ResetPose(pos);
  rb->SetVelocity(Vec3(0.f));
  rb->SetAngularVelocity(Vec3(0.f));
  rb->interpolate = true;
}

// ---- leaving the hands ---------------------------------------------------------------------------

Vec3 BallRagdoll::ThrowVelocity(float power, int upgrade) {
  // At upgrade 50 the factor is 0.3565 + 0.325 = 0.6815: power 0.5 gives about 0.34, while power
  // 0.6 gives about 0.41 and is cut to 0.3565.
  const float b = math::Clamp(power * (PowerBase + PowerPerUpgrade * float(upgrade)), 0.f, PowerBase);
  const Vec3& lo = StaticValues::ThrowBallPowerABMin;
  // b blends between the two end velocities, so zero power still throws with ThrowBallPowerABMin.
  return lo + (StaticValues::ThrowBallPowerABMax - lo) * b;
}

void BallRagdoll::Release(const Vec3& velocity, const Vec3& spin) {
  rb->isKinematic = false;
  if (rend) rend->SetEnabled(true);
  rb->drag = Drag;
  rb->SetVelocity(velocity);
  rb->AddTorque(spin * SpinFactor, ForceMode::VelocityChange);
}

void BallRagdoll::TakeLook(const std::shared_ptr<const Mesh>& ballMesh,
                           const std::shared_ptr<Material>& mat) {
  if (rend) {
    rend->mesh = ballMesh;
    rend->SetSharedMaterial(mat);
  }
  if (ballMesh && ballMesh != mesh) col->SetPoints(ballMesh->positions);
  // A null mesh leaves the collider's hull as it was but is remembered, so the next real mesh
  // rebuilds the hull even if it is the same one as before.
  mesh = ballMesh;
}

void BallRagdoll::ThrowBall(const std::shared_ptr<const Mesh>& ballMesh,
                            const std::shared_ptr<Material>& mat) {
  if (AudioManager::Instance) AudioManager::Instance->PlayBallDown();
  if (StartControl::Instance) StartControl::Instance->StartCheck(false);
  // Both the collider's delay and the maxWait limit count from this moment.
  timer = 0.f;
  move_offset = 0.f;
  isDown = false;
  isThrow = true;
  // Without a timing bar the power is 0, which gives the weakest throw rather than none.
  const float power = PowerLine::Instance ? PowerLine::Instance->PowerFloat() : 0.f;
  const int upgrade = GameData::data ? GameData::data->lvls[0] : 0;
  // The collider stays off for now: it would end the flight on a trigger at the hand.
  Release(ThrowVelocity(power, upgrade), StaticValues::ThrowBallPowerABMin);
  TakeLook(ballMesh, mat);
}

void BallRagdoll::KickBall(const Vec3& kick, const std::shared_ptr<const Mesh>& ballMesh,
                           const std::shared_ptr<Material>& mat) {
  // isThrow is left alone: from the parked state it is false, so a knocked-loose ball gets no
  // steering, no time limit and no landing.
  isDown = false;
  col->SetEnabled(true);
  Release(kick, kick);
  TakeLook(ballMesh, mat);
}

// ---- the flight ----------------------------------------------------------------------------------

void BallRagdoll::SetInput(float offset) {
  move = true;
  move_offset = offset;
}

void BallRagdoll::StopInput() {
  if (!move) return;
  move = false;
  move_offset = 0.f;
}

// Each step keeps half the sideways speed and adds move_offset, so apart from drag the speed
// settles at twice the offset: offset 3 gives 3, 4.5, 5.25 and on towards 6.
void BallRagdoll::FixedUpdate() {
  if (!isThrow || isDown) return;
  // A held finger steers; a released one lets the sideways motion die out by half a step.
  rb->AddForce(Vec3(move_offset - 0.5f * rb->velocity().x, 0.f, 0.f), ForceMode::VelocityChange);
}

void BallRagdoll::Update() {
  if (!isThrow || isDown) return;
  timer += world().time.deltaTime;
  if (timer > activateCol && !col->enabled()) col->SetEnabled(true);
  // Time running out and a landing trigger meet here; with >= the trigger's exact maxWait is
  // enough even in a frame whose deltaTime is 0.
  if (timer >= maxWait) BallDown();
}

void BallRagdoll::OnTriggerEnter(const Contact& other) {
  if (!isThrow || isDown || !other.CompareTag("block")) return;
  // The flight ends on the next frame.
  timer = maxWait;
  FinishCircle* circle = other.gameObject->GetComponent<FinishCircle>();
  // A block without a circle still ends the flight but leaves RewardMultiply as it was.
  if (!circle) return;
  if (GameData::data) GameData::data->RewardMultiply = circle->multiply;
  circle->PlayPrtCircle();
}

Vec3 BallRagdoll::Position() const { return rb->position(); }

// ---- the end of the flight -----------------------------------------------------------------------

void BallRagdoll::BallDown() {
  World& w = world();
  w.haptics().Pulse(HapticPulse::HeavyImpact);
  if (AudioManager::Instance) AudioManager::Instance->PlayBallDown();
  // Update returns early from now on, so it cannot call BallDown a second time for this flight.
  isDown = true;
  rb->isKinematic = true;
  if (CameraManager* cam = CameraManager::Instance) {
    cam->Impulse(0);
    cam->SetFollowOffset(StaticValues::CameraEndOffset, false);
  }
  Trace& trace = w.trace;
  if (trace.enabled()) {
    const Vec3 at = Position();
    const float multiply = GameData::data ? GameData::data->RewardMultiply : 1.f;
    float best = 1.f;
    if (const FinishObject* zone = FinishObject::Instance)
      for (const FinishCircle* circle : zone->finishCircles) best = std::max(best, circle->multiply);
    trace.Begin("ball_landed", w.time.time)
        .Num("multiply", multiply)
        .Num("best", best)
        .Num("x", at.x)
        .Num("z", at.z)
        .End();
  }
  // GoFinish is scheduled by its name, so renaming the method means changing this string too.
  Invoke("GoFinish", GoFinishDelay);
}

void BallRagdoll::GoFinish() {
  world().events.Raise(BallLanded{});
}
