// The world-space effect pools. Pool number id is the index of its root in `transforms`; its
// items are the active ParticleItems found under that root on initialisation, in hierarchy
// order. PlayParticle takes the pool's items in cyclic order, so a pool of n items shows up to n
// overlapping bursts and the n+1-th play restarts the first (its burst cleared). Nothing is
// created or allocated while playing. The pool numbers and who plays them: docs/effects.md.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class ParticleItem;
class Transform;

class ParticleManager : public Component {
 public:
  static ParticleManager* Instance;

  // Pool roots, set by the scene.
  std::vector<Transform*> transforms;
  // Per pool: its items, and the index of the next one to use.
  std::vector<std::vector<ParticleItem*>> prts;
  std::vector<int> ids;

  void Awake() override;

  // Moves the next item of pool id to pos and plays it. An unknown or empty pool is reported
  // and plays nothing.
  void PlayParticle(const Vec3& pos, int id);
  // Every effect of every pool emits this share of its particles (the graphics quality's).
  void SetEffectShare(float share);
};
