// Bullet's rigid body, remembering what it last derived a kinematic body's velocities and
// bounds from. Bullet derives them every step from the pose the body had and the pose it has
// now, moved or not: a kinematic body standing still (a ragdoll's bones, the body a trigger
// rides on) costs a rotation's difference and its shape's bounds every step, to the same bits
// each time.
#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

struct btDbvtBroadphase;

class BulletBody final : public btRigidBody {
 public:
  using btRigidBody::btRigidBody;

  // btRigidBody::saveKinematicState, its result taken from the last call when the two poses
  // and the step are bit for bit those of the last call: with no motion state it reads nothing
  // else, so it would write the same values.
  void SaveKinematicState(btScalar timeStep);

  // What btCollisionWorld::updateSingleAabb does to a kinematic body that stands where its
  // bounds were last worked out (NoteBounds), with the same shape: the broadphase is handed the
  // bounds it holds, which moves the body to the current stage's list and nothing else. False,
  // having done nothing, when the bounds must be worked out.
  bool RestageBounds(btDbvtBroadphase& broadphase);
  // After Bullet worked the bounds out.
  void NoteBounds();
  // The shape was replaced, resized or its parts moved, or the body was put in a world: its
  // bounds must be worked out again.
  void ShapeChanged() { boundsKnown_ = false; }

 private:
  bool saved_ = false;
  bool boundsKnown_ = false;
  btScalar step_ = 0;
  btTransform from_, to_;  // the interpolation and world transforms it was derived from
  btVector3 linear_, angular_;

  btTransform boundsAt_;
};
