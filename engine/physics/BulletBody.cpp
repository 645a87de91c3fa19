#include "engine/physics/BulletBody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstring>

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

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

bool BulletBody::RestageBounds(btDbvtBroadphase& broadphase) {
  auto* proxy = static_cast<btDbvtProxy*>(getBroadphaseHandle());
  if (!boundsKnown_ || !proxy || !isKinematicObject() || getCollisionShape() != boundsShape_ ||
      !SameBits(getWorldTransform(), boundsAt_))
    return false;
  // Bounds set since by anyone else, or a body resting in the broadphase's fixed set, which
  // handing it bounds moves back to the moving set: Bullet's own path.
  if (!SameBits(proxy->m_aabbMin, boundsMin_) || !SameBits(proxy->m_aabbMax, boundsMax_) ||
      proxy->stage == btDbvtBroadphase::STAGECOUNT)
    return false;
  // The leaf already holds bounds it was given, so btDbvt::update would leave the tree alone.
  if (!proxy->leaf->volume.Contain(btDbvtVolume::FromMM(boundsMin_, boundsMax_))) return false;
  ++broadphase.m_updates_call;
  btDbvtProxy*& from = broadphase.m_stageRoots[proxy->stage];
  if (proxy->links[0]) proxy->links[0]->links[1] = proxy->links[1];
  else from = proxy->links[1];
  if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
  btDbvtProxy*& to = broadphase.m_stageRoots[broadphase.m_stageCurrent];
  proxy->stage = broadphase.m_stageCurrent;
  proxy->links[0] = nullptr;
  proxy->links[1] = to;
  if (to) to->links[0] = proxy;
  to = proxy;
  return true;
}

void BulletBody::NoteBounds() {
  const btBroadphaseProxy* proxy = getBroadphaseHandle();
  // A body whose bounds Bullet found too large was taken out of the simulation, its bounds
  // left as they were.
  boundsKnown_ = proxy && isKinematicObject() && getActivationState() != DISABLE_SIMULATION;
  if (!boundsKnown_) return;
  boundsShape_ = getCollisionShape();
  boundsAt_ = getWorldTransform();
  boundsMin_ = proxy->m_aabbMin;
  boundsMax_ = proxy->m_aabbMax;
}

const btQuaternion& BulletBody::worldRotation() {
  const btMatrix3x3& basis = getWorldTransform().getBasis();
  if (!rotationKnown_ || !SameBits(basis, rotationOf_)) {
    rotationOf_ = basis;
    basis.getRotation(rotation_);
    rotationKnown_ = true;
  }
  return rotation_;
}
