#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/BulletBody.h"

namespace {

bool SameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

// The kept derivation must write what Bullet's would, bit for bit, through moves, stops,
// turns, a teleport that changes only the pose it moves from, and a change of step.
TEST(BulletBodyKinematicState, WritesWhatBulletWouldEveryStep) {
  btEmptyShape shape;
  const btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, &shape);
  BulletBody kept(info);
  btRigidBody bullet(info);
  struct Step {
    btVector3 position;
    float turn;  // about y, radians
    float dt;
    bool teleportFrom;  // the interpolation pose set elsewhere before the step
  };
  const Step steps[] = {
      {{0, 0, 0}, 0.f, 0.02f, false},  {{0, 0, 0}, 0.f, 0.02f, false},  {{1, 0, 0}, 0.3f, 0.02f, false},
      {{1, 0, 0}, 0.3f, 0.02f, false}, {{1, 0, 0}, 0.3f, 0.02f, false}, {{1, 0, 0}, 0.3f, 0.02f, true},
      {{1, 0, 0}, 0.3f, 0.01f, true},  {{1, 0, 0}, 0.3f, 0.01f, false}, {{2, 1, 0}, 1.1f, 0.01f, false},
      {{2, 1, 0}, 1.1f, 0.01f, false}, {{2, 1, 0}, 1.1f, 0.f, false},   {{2, 1, 0}, 1.1f, 0.01f, false},
  };
  int i = 0;
  for (const Step& s : steps) {
    const btTransform pose(btQuaternion(btVector3(0, 1, 0), s.turn), s.position);
    for (btRigidBody* b : {static_cast<btRigidBody*>(&kept), &bullet}) {
      if (s.teleportFrom)
        b->setInterpolationWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(5, 0, 0)));
      b->setWorldTransform(pose);
    }
    kept.SaveKinematicState(s.dt);
    bullet.saveKinematicState(s.dt);
    EXPECT_TRUE(SameBits(kept.getLinearVelocity(), bullet.getLinearVelocity())) << i;
    EXPECT_TRUE(SameBits(kept.getAngularVelocity(), bullet.getAngularVelocity())) << i;
    EXPECT_TRUE(SameBits(kept.getInterpolationLinearVelocity(), bullet.getInterpolationLinearVelocity()))
        << i;
    EXPECT_TRUE(SameBits(kept.getInterpolationAngularVelocity(), bullet.getInterpolationAngularVelocity()))
        << i;
    EXPECT_TRUE(kept.getInterpolationWorldTransform() == bullet.getInterpolationWorldTransform()) << i;
    ++i;
  }
}

}  // namespace
