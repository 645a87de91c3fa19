/*
 * Flies one icon from a scattered start to a scattered target, then hands its share over. Update
 * runs only while the component is enabled, between StartAnimation and Disable. The fade begins
 * inside Update, which schedules Disable, and Disable calls Land.
 */
#include "run/RewardAnimationIcon.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "run/RewardAnimationHUD.h"

void RewardAnimationIcon::Awake() {
  thisTransform = &gameObject().transform;
  anim = gameObject().GetComponent<Animator>();
  SetEnabled(false);
}

void RewardAnimationIcon::SetInitPos(const Vec3& pos) {
  Rng& r = world().random;
  const float r1 = r.Range(start_min, start_max);
  const float r2 = r.Range(start_min, start_max);
  thisTransform->SetLocalPosition(Vec3(pos.x + r1, pos.y + r2, pos.z));
}

void RewardAnimationIcon::StartAnimation(const Vec3& aim) {
  // A restarted icon may still have a Disable pending from its last flight, which would cut the
  // new flight short and land its share early.
  CancelInvoke();
  timer = 0.f;
  isFading = false;
  Rng& r = world().random;
  targetPos.x = aim.x + r.Range(random_min, random_max);
  targetPos.y = aim.y + r.Range(random_min, random_max);
  if (anim) anim->Play("show");
  SetEnabled(true);
}

void RewardAnimationIcon::Update() {
  const float dt = world().time.deltaTime;
  timer += dt;
  if (!isFading && timer > smooth_time_fade) {
    isFading = true;
    // Only the animation changes here; the icon keeps drifting while it fades.
    StopAnimation();
  }
  thisTransform->SetLocalPosition(math::SmoothDamp(thisTransform->localPosition(), targetPos, velocity, smooth_time, dt));
}

void RewardAnimationIcon::StopAnimation() {
  if (anim) anim->Play("hide");
  Invoke("Disable", smooth_time_fade);
}

void RewardAnimationIcon::Disable() {
  SetEnabled(false);
  Land();
}

void RewardAnimationIcon::Land() {
  if (amount == 0) return;
  const int carried = amount;
  // Cleared before the call, so a share is counted once however often Land runs.
  amount = 0;
  if (hud) hud->Landed(kind, carried);
}
