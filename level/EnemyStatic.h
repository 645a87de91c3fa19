// A static blocker (a dummy, tag "enmStat") that tips over when the runner or a teammate hits
// it, and stands up again on a level reset unless the runner was the one that knocked it down.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class CapsuleCollider;
class Transform;

class EnemyStatic : public Component {
 public:
  Transform* bodyTransform = nullptr;
  bool fallDown = false;
  bool doNotRestore = false;
  Quat rot_fall{1.f, 0.f, 0.f, 0.f};
  float timer = 0.f;
  float timeStop = 2.f;
  float speed = 5.f;
  CapsuleCollider* col = nullptr;

  void Awake() override;
  void Update() override;

  // restore: stay down through level resets (the runner's hit).
  void KickEnemy(bool restore);
  void ResetEnemyStatic();

  EZ_OPS(EnemyStatic, EZ_OP(ResetEnemyStatic))
};
