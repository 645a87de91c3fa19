#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/BulletBody.h"
#include "engine/physics/BulletWorld.h"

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

namespace {

// Where each body stands in the broadphase's bookkeeping: its bounds, its stage and its place in
// its stage's list.
std::vector<float> Bookkeeping(btDbvtBroadphase& broadphase, const std::vector<std::unique_ptr<BulletBody>>& bodies) {
  std::vector<float> out;
  for (const auto& b : bodies) {
    auto* proxy = static_cast<btDbvtProxy*>(b->getBroadphaseHandle());
    for (int i = 0; i < 3; ++i) out.insert(out.end(), {proxy->m_aabbMin[i], proxy->m_aabbMax[i]});
    int place = 0;
    for (const btDbvtProxy* p = broadphase.m_stageRoots[proxy->stage]; p != proxy; p = p->links[1]) ++place;
    out.insert(out.end(), {float(proxy->stage), float(place)});
  }
  out.push_back(float(broadphase.m_updates_call));
  return out;
}

// Handing a still kinematic body's bounds back leaves the broadphase as Bullet's own walk does:
// bodies standing, moving, stopping, turned kinematic from dynamic, put back, and one whose shape
// grows.
TEST(BulletBodyKinematicState, BoundsHandedBackLeaveTheBroadphaseAsBulletWould) {
  struct Side {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btSphereShape ball{0.5f};
    btBoxShape box{btVector3(1, 1, 1)};
    std::vector<std::unique_ptr<BulletBody>> bodies;
  };
  Side kept, bullet;
  kept.world = std::make_unique<BulletWorld>(&kept.dispatcher, &kept.broadphase, &kept.solver, &kept.config);
  bullet.world = std::make_unique<btDiscreteDynamicsWorld>(&bullet.dispatcher, &bullet.broadphase, &bullet.solver,
                                                           &bullet.config);
  constexpr int Bodies = 6;
  for (Side* s : {&kept, &bullet})
    for (int i = 0; i < Bodies; ++i) {
      btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&s->box) : &s->ball;
      s->bodies.push_back(std::make_unique<BulletBody>(btRigidBody::btRigidBodyConstructionInfo(0.f, nullptr, shape)));
      BulletBody& b = *s->bodies.back();
      b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.setActivationState(DISABLE_DEACTIVATION);
      b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(btScalar(i) * 1.5f, 0, 0)));
      s->world->addRigidBody(&b);
    }
  for (int step = 0; step < 12; ++step) {
    for (Side* s : {&kept, &bullet}) {
      auto& b = s->bodies;
      // 0 stands; 1 moves every step; 2 moves until step 4; 3 is turned at step 5 and 8
      btTransform x = b[1]->getWorldTransform();
      x.getOrigin() += btVector3(0.1f, 0, 0);
      b[1]->setWorldTransform(x);
      if (step < 4) b[2]->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.1f * btScalar(step)),
                                                        b[2]->getWorldTransform().getOrigin()));
      if (step == 5 || step == 8)
        b[3]->setWorldTransform(btTransform(btQuaternion(btVector3(1, 0, 0), 0.2f), b[3]->getWorldTransform().getOrigin()));
      // 4 is dynamic for steps 3 to 5 (gravity off, pushed upwards), kinematic again after
      if (step == 3 || step == 6) {
        const bool dynamic = step == 3;
        s->world->removeRigidBody(b[4].get());
        b[4]->setCollisionFlags(dynamic ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
        b[4]->setMassProps(dynamic ? 1.f : 0.f, btVector3(0.1f, 0.1f, 0.1f));
        b[4]->setLinearVelocity(btVector3(0, dynamic ? 1.f : 0.f, 0));
        s->world->addRigidBody(b[4].get());
        b[4]->setGravity(btVector3(0, 0, 0));
      }
      // 0 is taken out and put back at step 9, where it stood
      if (step == 9) {
        s->world->removeRigidBody(b[0].get());
        s->world->addRigidBody(b[0].get());
      }
      // 5's box grows at step 7 in place
      if (step == 7) {
        s->box.setImplicitShapeDimensions(btVector3(2, 2, 2));
        for (const auto& body : b) body->ShapeChanged();
      }
      s->world->stepSimulation(0.02f, 0);
    }
    EXPECT_EQ(Bookkeeping(kept.broadphase, kept.bodies), Bookkeeping(bullet.broadphase, bullet.bodies)) << step;
  }
  for (Side* s : {&kept, &bullet})
    for (const auto& b : s->bodies) s->world->removeRigidBody(b.get());
}

}  // namespace
