/*
 * Decides in two stages which Bullet objects may meet. PairFilter asks MayPair as the broadphase
 * forms a pair, going by body membership alone. In the step, Dispatcher asks Meet, which reads the
 * numbers Note left in both objects, and keeps the answer in the pair under the current revision_.
 * Note and Changed move revision_ on, which makes kept answers stale, so objects must be noted
 * before the step.
 */
#include "engine/physics/CollisionRules.h"

#include <btBulletCollisionCommon.h>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

Collider* CollisionRules::ColliderOf(const btCollisionObject* o, int child) {
  switch (o->getUserIndex()) {
    case Alone:
      return static_cast<Collider*>(o->getUserPointer());
    case Body: {
      // A body with one solid collider may use its shape directly, reporting no child index.
      const auto& children = static_cast<const RigidBody*>(o->getUserPointer())->children_;
      if (children.size() == 1) return children[0];
      return child >= 0 && size_t(child) < children.size() ? children[size_t(child)] : nullptr;
    }
    default:
      return nullptr;
  }
}

RigidBody* CollisionRules::BodyOf(const btCollisionObject* o) {
  switch (o->getUserIndex()) {
    case Alone:
      return static_cast<Collider*>(o->getUserPointer())->body_;
    case Body:
      return static_cast<RigidBody*>(o->getUserPointer());
    default:
      return nullptr;
  }
}

// An out-of-range layer counts as 0, so it fits the five low bits Note packs and can index the
// matrix.
int CollisionRules::LayerOf(const GameObject& o) { return LayerMatrix::Valid(o.layer) ? o.layer : 0; }

bool CollisionRules::MayPair(const btCollisionObject* a, const btCollisionObject* b) {
  const RigidBody* ba = BodyOf(a);
  const RigidBody* bb = BodyOf(b);
  // Two bodiless objects fail the first test; a trigger riding on a body fails the second against
  // that body.
  return (ba || bb) && ba != bb;
}

namespace {
// The user indices Note fills: 3 the body's number, 2 the layer and these flags.
constexpr int NotedLayer = 31, NotedTrigger = 1 << 5, NotedDynamic = 1 << 6;
}  // namespace

void CollisionRules::Note(btCollisionObject& o, int body, int layer, bool trigger, bool dynamic) {
  // Layer 3 on a dynamic body's trigger gives 3 | 32 | 64 = 99, and Meet gets the layer back as 99
  // & 31 = 3.
  const int noted = layer | (trigger ? NotedTrigger : 0) | (dynamic ? NotedDynamic : 0);
  // Without this return, every step would outdate all kept answers.
  if (o.getUserIndex2() == noted && o.getUserIndex3() == body) return;
  o.setUserIndex2(noted);
  o.setUserIndex3(body);
  Changed();
}

void CollisionRules::Changed() {
  if (revision_ < (1 << 29)) {
    ++revision_;
  } else {
    // Restarts at 1 because 0 marks a pair without an answer.
    revision_ = 1;
    wrapped_ = true;
  }
}

bool CollisionRules::Meet(const btCollisionObject* a, const btCollisionObject* b) const {
  // Parts of one body, or two objects of no body.
  if (a->getUserIndex3() == b->getUserIndex3()) return false;
  if (!a->checkCollideWith(b)) return false;  // bodies linked by a joint without collision
  const int na = a->getUserIndex2(), nb = b->getUserIndex2();
  if (!layers_.Collides(na & NotedLayer, nb & NotedLayer)) return false;
  if ((na | nb) & NotedTrigger) return true;
  return ((na | nb) & NotedDynamic) != 0;
}

bool CollisionRules::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return MayPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                 static_cast<const btCollisionObject*>(b->m_clientObject));
}

void CollisionRules::Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                           btDispatcher*) {
  // The near callback never removes a pair, which is all Bullet's walk would do besides.
  btBroadphasePairArray& all = pairs->getOverlappingPairArray();
  if (rules_.wrapped_) {
    for (int i = 0; i < all.size(); ++i) all[i].m_internalTmpValue = 0;
    rules_.wrapped_ = false;
  }
  // At revision 5 a pair keeps 10 or 11; at revision 6 known is 12, so either is asked again.
  const int known = rules_.revision_ * 2;
  for (int i = 0; i < all.size(); ++i) {
    btBroadphasePair& pair = all[i];
    int& kept = pair.m_internalTmpValue;
    if ((kept & ~1) != known)
      kept = known | int(rules_.Meet(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                     static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject)));
    if (kept & 1) getNearCallback()(pair, *this, info);
  }
}
