/*
 * Drives an obstacle between two poses or in an endless spin. Update advances the leg's progress
 * and then its wait, while FixedUpdate reads them to move the body and, once the wait is over,
 * picks the next leg. RestartCycle switches the component off and leaves ActivateObject to start
 * it after time_delay.
 */
#include "level/ObjectMoving.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "level/TrapTrace.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

namespace {
constexpr float SamePosition = 1e-10f;
constexpr float SameRotation = 0.999999f;

}  // namespace

void ObjectMoving::Awake() {
  rb = gameObject().GetComponent<RigidBody>();
  move_init = transform().position();
  rot_init = transform().rotation();
  // MoveStep and RotStep may overwrite timer_delay, so the built value is saved before the first
  // RestartCycle reads it.
  first_timer_delay_ = timer_delay;
  PrepareMoveObject();
  RestartCycle();
}

void ObjectMoving::RestartCycle() {
  // An activation pending from an earlier restart would start this cycle too soon.
  CancelInvoke("ActivateObject");
  SetEnabled(false);
  EndLeg();
  move_start = move_init;
  rot_start = rot_init;
  // Without its far pose (a name the level left out) the obstacle stays at home.
  if (isMove || isRot) {
    move_target = trans_target ? trans_target->position() : move_init;
    rot_target = trans_target ? trans_target->rotation() : rot_init;
  }
  timer_delay = first_timer_delay_;
  transform().SetPositionAndRotation(move_init, rot_init);
  Invoke("ActivateObject", time_delay);
}

void ObjectMoving::PrepareMoveObject() {
  speed_add = StaticValues::DiffObstacleSpeed[GameData::Difficulty()] * speed;
  if (isRotX) rotate_vector = Vec3(speed_add, 0.f, 0.f);
  else if (isRotY) rotate_vector = Vec3(0.f, speed_add, 0.f);
}

void ObjectMoving::ActivateObject() { SetEnabled(true); }

void ObjectMoving::Update() {
  const float dt = world().time.deltaTime;
  speed_delta += dt;
  // speed_delta is the time t since the leg began, so progress is about speed_add * t * t / 2:
  // with speed_add 2 the leg takes about 1 second. The wait starts counting only then.
  speed_cur += dt * speed_delta * speed_add;
  if (speed_cur >= 1.f) timer_cur += dt;
}

void ObjectMoving::FixedUpdate() {
  if (isMove) MoveStep();
  else if (isRot) RotStep();
  else if (isRotX || isRotY) {
    // By the step's own time, so the spin keeps its rate in degrees per second at any frame rate.
    rotation = math::Euler(rotate_vector * world().time.deltaTime);
    // Multiplying on the right turns the body about its own axis.
    rb->MoveRotation(rb->rotation() * rotation);
  }
}

void ObjectMoving::MoveStep() {
  rb->MovePosition(move_start + (move_target - move_start) * math::Clamp01(speed_cur));
  if (timer_cur <= timer_delay) return;
  EndLeg();
  const Vec3 far = trans_target ? trans_target->position() : move_init;
  const float wait = StaticValues::DiffObstacleWait[GameData::Difficulty()];
  // The end just reached is told by the finished leg's target: near home, the next leg goes out,
  // otherwise back.
  const Vec3 fromHome = move_target - move_init;
  if (glm::dot(fromHome, fromHome) < SamePosition) {
    move_start = move_init;
    move_target = far;
    // This wait is spent at the far end, after the leg now starting, so time_change_back is the
    // pause before coming back and time_change_to the pause at home.
    if (timeChanging) timer_delay = time_change_back * wait;
  } else {
    move_start = far;
    move_target = move_init;
    if (timeChanging) timer_delay = time_change_to * wait;
  }
}

void ObjectMoving::RotStep() {
  rb->MoveRotation(math::Slerp(rot_start, rot_target, math::Clamp01(speed_cur)));
  if (timer_cur <= timer_delay) return;
  EndLeg();
  const Quat far = trans_target ? trans_target->rotation() : rot_init;
  if (glm::dot(rot_target, rot_init) > SameRotation) {
    rot_start = rot_init;
    rot_target = far;
    if (timeChanging) timer_delay = time_change_back;
  } else {
    rot_start = far;
    rot_target = rot_init;
    if (timeChanging) timer_delay = time_change_to;
  }
}

void ObjectMoving::EndLeg() { timer_cur = speed_cur = speed_delta = 0.f; }

void ObjectMoving::ResetTiming() { EndLeg(); }

void ObjectMoving::OnTriggerEnter(const Contact& other) {
  if (other.rigidbody && other.rigidbody->gameObject().CompareTag("Player")) TraceTrapHit(world(), "moving");
}
