// A coin on the lane (or in the end zone): taken by the runner running through it, counted for
// the run once per arming, back on the level reset (or the end zone's reset). The gold coin model spins while
// it waits and is hidden while taken.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class MeshRenderer;
class ParticleEffect;
class SphereCollider;
class Transform;

class ItemCoin : public Component {
 public:
  static constexpr float SpinSpeed = 180.f;  // degrees per second

  Transform* thisTransform = nullptr;
  SphereCollider* col = nullptr;
  ParticleEffect* prt = nullptr;
  MeshRenderer* rend = nullptr;
  Vec3 prtPos{0.f};

  void Awake() override;
  void Update() override;
  // A coin of the end zone leaves the zone's list with its level.
  void OnDestroy() override;
  void OnTriggerEnter(const Contact& other) override;

  void ResetCoin();

  EZ_OPS(ItemCoin, EZ_OP(ResetCoin))
};
