#include "engine/physics/BulletWorld.h"

#include "engine/physics/BulletBody.h"

// Bullet's own walk, in its order; only the derivation per body differs.
void BulletWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_collisionObjects.size(); i++) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      static_cast<BulletBody*>(body)->SaveKinematicState(timeStep);
  }
}

// Bullet's own walk, less the static colliders (never rigid bodies here; see the header).
void BulletWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); i++) {
    btCollisionObject* o = m_collisionObjects[i];
    if (o->isStaticObject() && !btRigidBody::upcast(o)) continue;
    if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
  }
}
