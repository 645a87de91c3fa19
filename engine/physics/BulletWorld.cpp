#include "engine/physics/BulletWorld.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/BulletBody.h"

void BulletWorld::addRigidBody(btRigidBody* body) {
  static_cast<BulletBody*>(body)->ShapeChanged();
  btDiscreteDynamicsWorld::addRigidBody(body);
}

void BulletWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  static_cast<BulletBody*>(body)->ShapeChanged();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}

// Bullet's own walk, in its order; only the derivation per body differs.
void BulletWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_collisionObjects.size(); i++) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      static_cast<BulletBody*>(body)->SaveKinematicState(timeStep);
  }
}

// Bullet's own walk, less the static colliders (never rigid bodies here; see the header), and
// with the bounds of the kinematic bodies that stand still handed back as they are.
void BulletWorld::updateAabbs() {
  auto& broadphase = static_cast<btDbvtBroadphase&>(*m_broadphasePairCache);  // PhysicsWorld's
  for (int i = 0; i < m_collisionObjects.size(); i++) {
    btCollisionObject* o = m_collisionObjects[i];
    auto* body = static_cast<BulletBody*>(btRigidBody::upcast(o));
    if (o->isStaticObject() && !body) continue;
    if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
    if (body && body->RestageBounds(broadphase)) continue;
    updateSingleAabb(o);
    if (body) body->NoteBounds();
  }
}
