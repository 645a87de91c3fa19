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
