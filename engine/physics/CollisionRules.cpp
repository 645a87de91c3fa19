/*
 * Decides in two stages whether two Bullet objects interact, reading the collider or body behind
 * each from its user index and pointer. PairFilter applies just MayPair in the broadphase; Meet
 * repeats that test and adds joint exclusions, layers, triggers and kinematic state, which can
 * change while a pair exists.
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

// An out-of-range layer counts as 0, because LayerMatrix shifts and indexes by the value
// unchecked.
int CollisionRules::LayerOf(const GameObject& o) { return LayerMatrix::Valid(o.layer) ? o.layer : 0; }

bool CollisionRules::MayPair(const btCollisionObject* a, const btCollisionObject* b) {
  const RigidBody* ba = BodyOf(a);
  const RigidBody* bb = BodyOf(b);
  // Two static colliders both give null and are refused; a trigger riding on a body gives that
  // same body, so it never pairs with its own solids.
  return (ba || bb) && ba != bb;
}

bool CollisionRules::Meet(const btCollisionObject* a, const btCollisionObject* b) const {
  if (!MayPair(a, b)) return false;
  if (!a->checkCollideWith(b)) return false;  // bodies linked by a joint without collision
  const RigidBody* ba = BodyOf(a);
  const RigidBody* bb = BodyOf(b);
  const bool aloneA = a->getUserIndex() == Alone;
  const bool aloneB = b->getUserIndex() == Alone;
  // An object standing alone is judged by its collider's own layer, even when it is a trigger
  // belonging to a body on another layer.
  const GameObject& oa = aloneA ? ColliderOf(a, -1)->gameObject() : ba->gameObject();
  const GameObject& ob = aloneB ? ColliderOf(b, -1)->gameObject() : bb->gameObject();
  if (!layers_.Collides(LayerOf(oa), LayerOf(ob))) return false;
  const bool trigger = (aloneA && ColliderOf(a, -1)->isTrigger()) || (aloneB && ColliderOf(b, -1)->isTrigger());
  if (trigger) return true;
  // A dynamic body against a static collider passes; a kinematic body against a static or another
  // kinematic one does not.
  return (ba && !ba->appliedKinematic_) || (bb && !bb->appliedKinematic_);
}

bool CollisionRules::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return MayPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                 static_cast<const btCollisionObject*>(b->m_clientObject));
}
