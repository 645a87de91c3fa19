// A key on the lane: taken by the runner once for good (a key has no reset). At most three keys are held; a
// fourth is lost.
#pragma once

#include "engine/Component.h"

class MeshRenderer;
class ParticleEffect;
class SphereCollider;
class Transform;

class ItemKey : public Component {
 public:
  static constexpr int MaxKeys = 3;

  Transform* thisTransform = nullptr;
  SphereCollider* col = nullptr;
  ParticleEffect* prt = nullptr;
  MeshRenderer* rend = nullptr;  // the key model, hidden once taken

  void Awake() override;
  void OnTriggerEnter(const Contact& other) override;
};
