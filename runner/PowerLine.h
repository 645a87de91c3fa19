// The timing bar of the touchdown: raised next to the runner under slow motion, a needle
// swings across it (0 to 90 degrees, on unscaled time, easing towards each end and turning 5
// degrees before it) and the player's tap stops it. The closer to 45 degrees, the stronger the
// throw (powerFloat); [40, 50) is a perfect. When the player's window (1 s of scaled time) runs
// out, taps are ignored and the bar stops itself the next time the needle passes 3-7 or 83-87
// degrees.
//
// States: hidden -> raised (isActive, update on) -> stopped (isPressed, update off) -> hidden
// 0.15 s later (isActive cleared) -> detached from the runner 0.75 s after the stop.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/Component.h"

class Animator;
class Material;
class MeshRenderer;
class Transform;

class PowerLine : public Component {
 public:
  static PowerLine* Instance;

  static constexpr float SlowMoScale = 0.125f;
  static constexpr float SkippedScale = 0.1f;
  static constexpr float Window = 1.f;  // scaled seconds until SkipStop
  static constexpr float TurnBefore = 5.f;
  static constexpr float PerfectMin = 40.f, PerfectMax = 50.f;
  static constexpr float Middle = 45.f;
  static constexpr float FullPower = 0.975f;
  static constexpr float HideDelay = 0.15f, ResetParentDelay = 0.75f;

  Animator* anim = nullptr;
  Transform* thisTransform = nullptr;
  Transform* trans_range = nullptr;
  std::vector<MeshRenderer*> rends;
  std::array<std::shared_ptr<Material>, 5> mats;
  float cur = 0.f;
  float target = 0.f;
  float target_1 = 0.f;
  float target_2 = 90.f;
  float speed = 0.f;
  bool isActive = false;
  bool isPressed = false;
  bool skippedStop = false;
  float powerFloat = 0.f;

  void Awake() override;
  void Update() override;

  void BeginPowerLine();
  void StopRange();
  void SkipStop();
  void HideRange();
  void ResetParent();
  void ResetRange();

  bool IsActive() const { return isActive; }
  bool IsPressed() const { return isPressed; }
  float PowerFloat() const { return powerFloat; }

  EZ_OPS(PowerLine, EZ_OP(BeginPowerLine), EZ_OP(StopRange), EZ_OP(SkipStop), EZ_OP(HideRange),
         EZ_OP(ResetParent), EZ_OP(ResetRange))

 private:
  // byItself: the window had run out and the needle reached an end band.
  void Stop(bool byItself);
};
