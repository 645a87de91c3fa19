/*
 * Drives a block through a repeating cycle of growing, flying and shrinking. Update picks the
 * phase from goPush and goScale: both false means growing, goPush alone means flying, both true
 * means shrinking. Push does the launch, and nothing runs until the delayed Activate sets
 * isActive.
 */
#include "level/TrapPush.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "level/ShrinkAway.h"
#include "level/TrapTrace.h"

namespace {
constexpr float ScaleSpeed = 3.f;
constexpr float RandomForce = 10.f;
constexpr float RandomReload = 0.1f;
}  // namespace

void TrapPush::Awake() {
  thisTranfrorm = &transform();
  rb = gameObject().GetComponent<RigidBody>();
  // The look and the hit collider may sit on a child carrying the model's size.
  rend = gameObject().GetComponentInChildren<MeshRenderer>(true);
  col = gameObject().GetComponentInChildren<Collider>(true);
  homePosition_ = thisTranfrorm->localPosition();
  homeRotation_ = thisTranfrorm->localRotation();
  homeScale_ = thisTranfrorm->localScale();
  RestartCycle();
}

void TrapPush::RestartCycle() {
  // Drops an activation still pending from an earlier start, which would otherwise cut the new
  // delay short.
  CancelInvoke("Activate");
  timer = scale = reload = push = 0.f;
  goPush = goScale = isActive = false;
  rb->isKinematic = true;
  rb->interpolate = false;
  thisTranfrorm->SetLocalPosition(homePosition_);
  thisTranfrorm->SetLocalRotation(homeRotation_);
  thisTranfrorm->SetLocalScale(homeScale_);
  if (col) col->SetEnabled(false);
  Invoke("Activate", start_delay);
}

void TrapPush::Activate() {
  if (targetPos) thisTranfrorm->SetPositionAndRotation(targetPos->position(), targetPos->rotation());
  isActive = true;
}

void TrapPush::Update() {
  if (!isActive) return;
  const float dt = world().time.deltaTime;
  timer += dt;
  if (!goPush) {
    // At 3 units a second, growing from 0 to 1 takes about a third of a second; the launch follows
    // on the next frame.
    if (scale < 1.f) {
      scale = math::MoveTowards(scale, 1.f, ScaleSpeed * dt);
      thisTranfrorm->SetLocalScale(Vec3(scale));
      return;
    }
    goPush = true;
    // The reload time counts from the launch, so the time spent growing is dropped.
    timer = 0.f;
    Push();
  } else if (goScale) {
    scale = math::MoveTowards(scale, 0.f, ScaleSpeed * dt);
    thisTranfrorm->SetLocalScale(Vec3(scale));
    if (scale <= GoneScale) {
      rb->interpolate = false;
      rb->isKinematic = true;
      if (col) col->SetEnabled(false);
      if (targetPos) thisTranfrorm->SetPositionAndRotation(targetPos->position(), targetPos->rotation());
      // The scale is not reset, so the next growth starts from the small value left here.
      goPush = goScale = false;
    }
  } else if (timer > reload) {
    goScale = true;
    timer = 0.f;
    scale = 1.f;
  }
}

void TrapPush::Push() {
  if (rend) rend->SetEnabled(true);
  if (col) col->SetEnabled(true);
  // A kinematic body does not respond to forces, so this must come before AddForce.
  rb->isKinematic = false;
  rb->interpolate = true;
  Rng& random = world().random;
  if (randomValues) {
    // With the default pushForce of 64 this draws between 54 and 74, and a time_reload of 1.5
    // gives 1.35 to 1.65 seconds.
    push = random.Range(pushForce - RandomForce, pushForce + RandomForce);
    reload = random.Range((1.f - RandomReload) * time_reload, (1.f + RandomReload) * time_reload);
  } else {
    push = pushForce;
    reload = time_reload;
  }
  rb->AddForce(thisTranfrorm->forward() * push, ForceMode::VelocityChange);
  rb->AddTorque(math::Up * random.Range(-pushForce, pushForce), ForceMode::VelocityChange);
}

void TrapPush::OnTriggerEnter(const Contact& other) {
  if (col && other.thisCollider == col && other.rigidbody && other.rigidbody->gameObject().CompareTag("Player"))
    TraceTrapHit(world(), "push");
}
