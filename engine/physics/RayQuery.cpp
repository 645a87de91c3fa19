/*
 * Casts a ray through Bullet and keeps the nearest hits sorted in the caller's array. Raycast
 * checks its arguments, normalises the direction and passes a RayQuery to Bullet's ray test, which
 * asks needsCollision about candidate objects and hands shape hits to addSingleResult. The
 * fraction returned there is Bullet's cut-off, and it stays at the full length until the buffer is
 * full.
 */
#include "engine/physics/RayQuery.h"

#include <btBulletDynamicsCommon.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/PhysicsWorld.h"

RayQuery::RayQuery(const Vec3& origin, const Vec3& direction, float length, RaycastHit* buffer, int capacity,
                   uint32_t layerMask, bool hitTriggers)
    : origin_(origin),
      direction_(direction),
      length_(length),
      buffer_(buffer),
      capacity_(capacity),
      layerMask_(layerMask),
      hitTriggers_(hitTriggers) {}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // Bodies pass, and an index that is neither Alone nor Body is refused.
  if (o->getUserIndex() != CollisionRules::Alone) return o->getUserIndex() == CollisionRules::Body;
  return hitTriggers_ || !CollisionRules::ColliderOf(o, -1)->isTrigger();
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  // A body's compound reports its child index as the triangle index.
  const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Collider* c = CollisionRules::ColliderOf(result.m_collisionObject, child);
  // Returning the fraction unchanged keeps a masked-out collider from hiding what lies behind it.
  if (!c || !(layerMask_ & (1u << CollisionRules::LayerOf(c->gameObject())))) return m_closestHitFraction;

  const float distance = float(result.m_hitFraction) * length_;
  int at = count_;
  while (at > 0 && buffer_[at - 1].distance > distance) --at;
  if (at >= capacity_) return m_closestHitFraction;
  // With capacity 2 holding distances 3 and 7, a hit at 5 gets at = 1 and last = 1: nothing shifts
  // and 7 is overwritten.
  const int last = count_ < capacity_ ? count_ : capacity_ - 1;
  for (int i = last; i > at; --i) buffer_[i] = buffer_[i - 1];
  if (count_ < capacity_) ++count_;

  RaycastHit& hit = buffer_[at];
  hit.distance = distance;
  hit.point = origin_ + direction_ * distance;
  const btVector3 n = normalInWorldSpace
                          ? result.m_hitNormalLocal
                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  hit.normal = glm::normalize(bt::To(n));
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.gameObject = &c->gameObject();

  m_collisionObject = result.m_collisionObject;
  // Once full, farther hits can be skipped by the shape tests.
  if (count_ == capacity_) m_closestHitFraction = buffer_[count_ - 1].distance / length_;
  return m_closestHitFraction;
}

int PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* buffer, int capacity,
                          float maxDistance, uint32_t layerMask, bool hitTriggers) {
  const float len = glm::length(direction);
  // The negated comparison also refuses a NaN direction.
  if (!buffer || capacity <= 0 || !(len > 1e-12f) || std::isnan(maxDistance)) {
    Log::Warning("ray cast with no buffer, no direction or no length; nothing hit");
    return 0;
  }
  if (maxDistance <= 0.f) return 0;
  // Lets colliders switched on since the last step be hit.
  if (membershipDirty_) SyncMembership();
  // The cap makes an infinite maxDistance usable, as distances are fractions of this length.
  const float length = std::min(maxDistance, 1e6f);
  const Vec3 dir = direction / len;
  RayQuery query(origin, dir, length, buffer, capacity, layerMask, hitTriggers);
  dynamics_->rayTest(bt::From(origin), bt::From(origin + dir * length), query);
  return query.count();
}
