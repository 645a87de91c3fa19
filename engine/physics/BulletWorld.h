// Bullet's dynamics world with the kinematic bodies' velocities derived by BulletBody, which
// skips the bodies that stand where they stood. Every rigid body in it is a BulletBody.
//
// A static collider's bounds are not worked out again each step: only PhysicsWorld places,
// moves or reshapes one, and it refreshes the bounds as it does (PoseColliders).
// A kinematic body's are not either while it stands where they were worked out and its shape
// is unchanged (BulletBody::RestageBounds); PhysicsWorld tells the body when its shape changes.
#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

class BulletWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // A body put in gets a new entry in the broadphase, its bounds not yet worked out.
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void updateAabbs() override;
};
