/*
 * Takes the ball from its mount through launch to reset, with isActive telling the two states
 * apart. Entering the activation zone swaps the colliders, launches the body and schedules
 * ActivateCollider; from then on FixedUpdate drives it, and the visibility reports pause and
 * resume it.
 */
#include "level/TrapBall.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "level/ObjectBreak.h"
#include "level/TrapTrace.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

namespace {
constexpr float LaunchSpeed = 25.f;
const Vec3 LaunchSpin{-45.f, 0.f, 0.f};
constexpr float PushDown = 2.f;
constexpr float HitColliderDelay = 0.1f;
}  // namespace

void TrapBall::Awake() {
  thisTransform = &transform();
  rb = gameObject().GetComponent<RigidBody>();
  gameObject().GetComponentsInChildren(cols, true);
  obj_break = gameObject().GetComponent<ObjectBreak>();
}

void TrapBall::OnTriggerEnter(const Contact& other) {
  if (cols.size() < 2 || !other.rigidbody || !other.rigidbody->gameObject().CompareTag("Player")) return;
  // Traced before the isActive check, so hits by a ball already in flight are reported too.
  if (other.thisCollider == cols[0]) TraceTrapHit(world(), "ball");
  if (isActive || other.thisCollider != cols[1]) return;
  cols[1]->SetEnabled(false);
  cols[0]->SetEnabled(false);
  // Must come before the velocity and torque, since a kinematic body does not respond to them.
  rb->isKinematic = false;
  rb->SetVelocity(thisTransform->up() * LaunchSpeed);
  rb->AddTorque(LaunchSpin, ForceMode::VelocityChange);
  isActive = true;
  moveDown = Vec3(0.f, -PushDown, -StaticValues::DiffEnemySpeed[GameData::Difficulty()]);
  Invoke("ActivateCollider", HitColliderDelay);
}

void TrapBall::ActivateCollider() { cols[0]->SetEnabled(true); }

void TrapBall::FixedUpdate() {
  // The push adds up step by step: gravity aside, 2 down per step uses up an upright launch of 25
  // after about 13 steps.
  if (isActive && !rb->isKinematic) rb->AddForce(moveDown, ForceMode::VelocityChange);
}

void TrapBall::OnBecameVisible() {
  if (isActive) rb->isKinematic = false;
}

void TrapBall::OnBecameInvisible() {
  if (isActive) rb->isKinematic = true;
}

void TrapBall::ResetTrapBall() {
  if (obj_break && obj_break->doNotRestore) return;
  // A launch still pending would otherwise switch on the hit collider of a ball back on its mount.
  CancelInvoke("ActivateCollider");
  isActive = false;
  if (cols.size() >= 2) {
    cols[1]->SetEnabled(true);
    cols[0]->SetEnabled(false);
  }
  rb->isKinematic = true;
  thisTransform->SetLocalPosition(Vec3(0.f));
  thisTransform->SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
  if (obj_break) obj_break->RestoreObjectBreak();
}
