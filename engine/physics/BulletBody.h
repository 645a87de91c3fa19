// Bullet's rigid body, remembering what it last derived a kinematic body's velocities from.
// Bullet derives them every step from the pose the body had and the pose it has now, moved or
// not: a kinematic body standing still (a ragdoll's bones, the body a trigger rides on) costs
// a rotation's difference every step, to the same bits each time.
#pragma once

#include <BulletDynamics/Dynamics/btRigidBody.h>

class BulletBody final : public btRigidBody {
 public:
  using btRigidBody::btRigidBody;

  // btRigidBody::saveKinematicState, its result taken from the last call when the two poses
  // and the step are bit for bit those of the last call: with no motion state it reads nothing
  // else, so it would write the same values.
  void SaveKinematicState(btScalar timeStep);

 private:
  bool saved_ = false;
  btScalar step_ = 0;
  btTransform from_, to_;  // the interpolation and world transforms it was derived from
  btVector3 linear_, angular_;
};
