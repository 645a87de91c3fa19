#include "engine/physics/BulletBody.h"

#include <cstring>

static bool SameBits(const btTransform& a, const btTransform& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void BulletBody::SaveKinematicState(btScalar timeStep) {
  if (saved_ && timeStep == step_ && SameBits(getInterpolationWorldTransform(), from_) &&
      SameBits(getWorldTransform(), to_)) {
    setLinearVelocity(linear_);
    setAngularVelocity(angular_);
    setInterpolationLinearVelocity(linear_);
    setInterpolationAngularVelocity(angular_);
    setInterpolationWorldTransform(getWorldTransform());
    return;
  }
  if (timeStep == btScalar(0)) return;  // Bullet leaves the body alone then
  from_ = getInterpolationWorldTransform();
  to_ = getWorldTransform();
  step_ = timeStep;
  saveKinematicState(timeStep);
  linear_ = getLinearVelocity();
  angular_ = getAngularVelocity();
  saved_ = true;
}
