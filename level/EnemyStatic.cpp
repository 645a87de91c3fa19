/*
 * Tips a blocker over and stands it up again. KickEnemy turns the component on, Update rotates the
 * body and counts the time, and ResetEnemyStatic undoes both, so a standing blocker runs no
 * Update.
 */
#include "level/EnemyStatic.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/CapsuleCollider.h"
#include "presentation/AudioManager.h"

void EnemyStatic::Awake() {
  col = gameObject().GetComponent<CapsuleCollider>();
  rot_fall = math::Euler(90.f, 0.f, 0.f);
  SetEnabled(false);
}

void EnemyStatic::KickEnemy(bool restore) {
  if (fallDown) return;
  doNotRestore = restore;
  Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("blocker_kicked", world().time.time)
        .Str("id", gameObject().name.c_str())
        .Str("by", restore ? "runner" : "teammate")
        .End();
  if (AudioManager::Instance) AudioManager::Instance->PlayEnemyStaticKick(bodyTransform ? bodyTransform->position() : transform().position());
  world().haptics().Pulse(HapticPulse::HeavyImpact);
  fallDown = true;
  if (col) col->SetEnabled(false);
  SetEnabled(true);
}

void EnemyStatic::Update() {
  if (!fallDown) return;
  const float dt = world().time.deltaTime;
  // Each frame covers a share of the angle that is left, so the fall eases out: at speed 5 and a
  // 0.02 s frame, 9 of 90 degrees, then 8.1.
  if (bodyTransform) bodyTransform->SetLocalRotation(math::Slerp(bodyTransform->localRotation(), rot_fall, speed * dt));
  timer += dt;
  // The body stays where it got to; only the tipping stops.
  if (timer > timeStop) fallDown = false;
}

void EnemyStatic::ResetEnemyStatic() {
  if (doNotRestore) return;
  if (col) col->SetEnabled(true);
  if (bodyTransform) bodyTransform->SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
  fallDown = false;
  timer = 0.f;
  SetEnabled(false);
}
