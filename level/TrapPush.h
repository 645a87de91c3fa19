// A launcher beside the lane: from start_delay on it grows its block into view at targetPos,
// flings it forward with a random spin, lets it fly for the reload time, shrinks it away and
// starts again from targetPos, for as long as the level exists. The block harms through its hit
// collider (tag "block") and its own breakable. Its cycle counts from the level's build and
// again from each RestartCycle, which puts it back as it was built.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class Collider;
class MeshRenderer;
class RigidBody;
class Transform;

class TrapPush : public Component {
 public:
  Transform* thisTranfrorm = nullptr;
  RigidBody* rb = nullptr;
  Collider* col = nullptr;  // the hit collider (the first one), off until the first push
  MeshRenderer* rend = nullptr;
  Transform* targetPos = nullptr;
  float timer = 0.f;
  float scale = 0.f;
  float reload = 0.f;
  float push = 0.f;
  bool goPush = false;
  bool goScale = false;
  bool isActive = false;

  float pushForce = 64.f;
  float time_reload = 1.5f;
  float start_delay = 0.f;
  bool randomValues = false;

  void Awake() override;
  // Back to the build's pose, hidden and still, with start_delay to go.
  void RestartCycle();
  void Update() override;
  void OnTriggerEnter(const Contact& other) override;

  void Activate();
  void Push();

  EZ_OPS(TrapPush, EZ_OP(Activate), EZ_OP(Push))

 private:
  Vec3 homePosition_{0.f};
  Quat homeRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 homeScale_{0.f};
};
