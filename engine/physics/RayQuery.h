// Collects the hits of one ray into a caller-owned buffer, nearest first, keeping the nearest
// `capacity` of them. Bullet reports hits in no particular order; each is inserted in place.
#pragma once

#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "engine/physics/RaycastHit.h"

class RayQuery final : public btCollisionWorld::RayResultCallback {
 public:
  RayQuery(const Vec3& origin, const Vec3& direction, float length, RaycastHit* buffer, int capacity,
           uint32_t layerMask, bool hitTriggers);
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;
  int count() const { return count_; }

 private:
  Vec3 origin_;
  Vec3 direction_;
  float length_;
  RaycastHit* buffer_;
  int capacity_;
  int count_ = 0;
  uint32_t layerMask_;
  bool hitTriggers_;
};
