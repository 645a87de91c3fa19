// What the shield and the balloon share: a trigger on the lane the runner takes once, held in
// the runner's hand until the runner lets go, then shrinking away where it was let go and
// staying invisible, at zero scale under its own parent, until the level reset puts it back.
//
// States: waiting (trigger on, idle effect) -> held (update on, nothing to do) -> dropping
// (isDrop, shrinking every frame) -> gone (zero scale, update off) -> waiting on Restore.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class ParticleEffect;
class SphereCollider;
class Transform;

class CarriedItem : public Component {
 public:
  Transform* thisTransform = nullptr;
  Transform* parentTransform = nullptr;
  SphereCollider* col = nullptr;
  ParticleEffect* prt = nullptr;
  Vec3 initPos{0.f};
  Quat initRot{1.f, 0.f, 0.f, 0.f};
  bool isDrop = false;

  void Awake() override;
  void Update() override;

 protected:
  // shrink: the factor the scale is multiplied by each frame while dropping.
  explicit CarriedItem(float shrink) : shrink_(shrink) {}
  // The runner's entry: feedback, the trigger off and the update on; false for other bodies.
  bool Take(const Contact& other);
  void StartDrop() { isDrop = true; }
  void Restore();

 private:
  float shrink_;
};
