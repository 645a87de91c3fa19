// One pooled icon of the reward fly-in. It springs out near the burst point, drifts towards its
// target with critically damped smoothing, starts fading half a second in and switches itself
// off half a second later. It carries a share of the burst's amount, handed to the counter when
// it lands (switches off) or when a new burst takes it over mid-flight, so the counter never
// loses a share.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class Animator;
class RewardAnimationHUD;
class Transform;

class RewardAnimationIcon : public Component {
 public:
  static constexpr float smooth_time = 0.5f;
  static constexpr float smooth_time_fade = 0.5f;

  Transform* thisTransform = nullptr;
  Animator* anim = nullptr;
  Vec3 targetPos{0.f};
  Vec3 velocity{0.f};
  float timer = 0.f;
  bool isFading = false;
  float start_min = -40.f, start_max = 40.f;
  float random_min = -60.f, random_max = 60.f;

  // Who is told of the landing, and of which currency (0 coins, 1 gems).
  RewardAnimationHUD* hud = nullptr;
  int kind = 0;
  // The part of the burst's amount this icon brings to the counter; 0 once handed over.
  int amount = 0;

  void Awake() override;
  void Update() override;

  void SetInitPos(const Vec3& pos);
  // Drifts towards `aim` (its depth stays 0) plus a random offset.
  void StartAnimation(const Vec3& aim);
  void StopAnimation();
  void Disable();
  // Hands the share still carried to the counter.
  void Land();

  EZ_OPS(RewardAnimationIcon, EZ_OP(Disable))
};
