// One pre-built burst of pieces (a parent whose children are the pieces, each with a rigid body
// and a mesh renderer). Parked below the lane and idle until BreakManager plays it; it then
// throws its pieces forward, shrinks them after a moment and parks itself again.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class MeshRenderer;
class RigidBody;
class Transform;

class Break : public Component {
 public:
  // Entry 0 is the burst's own placement, then its descendants; the per-piece lists keep entry
  // 0 empty so that indices match.
  std::vector<Transform*> transforms;
  std::vector<Vec3> init_pos;
  Quat init_rot{1.f, 0.f, 0.f, 0.f};
  std::vector<RigidBody*> rbs;
  std::vector<MeshRenderer*> rend;
  Vec3 rand_vector{0.f};
  float timer = 0.f;

  void Awake() override;
  void Update() override;

  void Activate(const Transform& trans);
  void Reset();
};
