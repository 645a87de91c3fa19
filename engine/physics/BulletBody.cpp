#include "engine/physics/BulletBody.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstring>

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// btRigidBody allocates through Bullet's allocator (with room to align it and a pointer back),
// whose pool is stocked by the thousand with blocks up to 1 KiB and by the dozen beyond: a body
// any larger would take the blocks kept for the solver's arrays.
static_assert(sizeof(BulletBody) + sizeof(void*) + 15 <= 1024);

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
  if (!boundsKnown_ || !proxy || !isKinematicObject() || !SameBits(getWorldTransform(), boundsAt_))
    return false;
  // A body resting in the broadphase's fixed set, which handing it bounds moves back to the
  // moving set, takes Bullet's own path; so does one whose leaf has not the bounds it holds.
  if (proxy->stage == btDbvtBroadphase::STAGECOUNT ||
      !proxy->leaf->volume.Contain(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax)))
    return false;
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
  boundsAt_ = getWorldTransform();
}
