// An obstacle that shuttles between its home pose and trans_target's (isMove: position, isRot:
// orientation), waiting at each end, or spins without end about its own x or y axis (isRotX,
// isRotY); the first mode set in that order wins. A leg eases in with no ease-out: its progress
// grows with the square of the time since it began, at a pace set by the difficulty. Moved only
// by physics moves of its kinematic body, so it sweeps what it meets. Its motion counts from the
// level's build and again from each RestartCycle, which puts it back as it was built.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class RigidBody;
class Transform;

class ObjectMoving : public Component {
 public:
  RigidBody* rb = nullptr;
  bool isMove = false;
  bool isRot = false;
  bool isRotX = false;
  bool isRotY = false;
  Vec3 move_init{0.f}, move_target{0.f}, move_start{0.f};
  Quat rot_init{1.f, 0.f, 0.f, 0.f}, rot_target{1.f, 0.f, 0.f, 0.f}, rot_start{1.f, 0.f, 0.f, 0.f};
  Transform* trans_target = nullptr;
  Vec3 rotate_vector{0.f};  // degrees per second
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  float timer_cur = 0.f;
  float timer_delay = 0.f;
  float speed_cur = 0.f;
  float speed_add = 0.f;
  float speed_delta = 0.f;

  float speed = 1.f;
  float time_delay = 0.f;
  bool timeChanging = false;
  float time_change_to = 0.f;
  float time_change_back = 0.f;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(const Contact& other) override;

  void PrepareMoveObject();
  void ActivateObject();
  void ResetTiming();
  // Back home and still, the first leg's wait as built, with time_delay to go.
  void RestartCycle();

  EZ_OPS(ObjectMoving, EZ_OP(ActivateObject), EZ_OP(ResetTiming))

 private:
  void EndLeg();
  void MoveStep();
  void RotStep();

  float first_timer_delay_ = 0.f;
};
