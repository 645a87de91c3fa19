// Rigid-body physics on Bullet: the world's bodies and colliders, one fixed step at a time,
// the contact reports of each step, ray casts and the layer collision matrix.
//
// Contract of a step (World::Frame calls Step, then DeliverContacts):
//  1. membership: colliders and bodies switched on or off, re-parented or re-shaped since the
//     last step are placed (a collider belongs to the nearest body above it, else is static);
//  2. game code's moves: a transform moved by game code teleports its body or static collider;
//     MovePosition/MoveRotation targets are applied (kinematic bodies sweep to them);
//  3. joints whose bodies are both in the world enter Bullet's solver (a joint always leaves
//     it before one of its bodies leaves the world);
//  4. Bullet steps once;
//  5. the pairs touching after the step are collected; dynamic bodies write their poses back;
//  6. DeliverContacts reports the pairs that began in this step.
// Ray casts see the poses of the last step.
//
// Sections: PhysicsWorld.cpp (set-up, membership, the step), RayQuery.cpp (ray casts).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RaycastHit.h"

class World;
class Collider;
class RigidBody;
class Joint;
class btDefaultCollisionConfiguration;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

class PhysicsWorld {
 public:
  static constexpr uint32_t AllLayers = ~0u;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void Step(float dt);
  void DeliverContacts();
  // Takes everything out of Bullet and puts it back in the scene's order (its roots in creation
  // order, each tree depth first; bodies then by depth), its pairs, contacts and their cached
  // impulses gone, and numbers the colliders anew in that order: what follows no longer depends
  // on the order things came and went before, nor on when each was built or first switched on.
  // What game code changed since the last step (colliders switched, bodies made kinematic,
  // transforms moved) is applied first, so Bullet holds the scene as it stands.
  void Refresh();

  const Vec3& gravity() const { return gravity_; }
  void SetGravity(const Vec3& g);

  // Layers are 0..31; an object's layer outside that range counts as layer 0.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // Fills buffer with up to `capacity` hits, nearest first, and returns their number. Hits
  // colliders whose object's layer is in layerMask; triggers only when asked. A ray starting
  // inside a shape does not hit that shape. Allocates nothing.
  int Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* buffer, int capacity, float maxDistance,
              uint32_t layerMask = AllLayers, bool hitTriggers = false);
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
               uint32_t layerMask = AllLayers, bool hitTriggers = false) {
    return Raycast(origin, direction, &hit, 1, maxDistance, layerMask, hitTriggers) == 1;
  }

  // How far the frame is between the last step and the next (0..1), for interpolated drawing.
  float interpolationAlpha() const;

 private:
  friend class Collider;
  friend class RigidBody;
  friend class Joint;
  friend class RayQuery;

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(RigidBody& b);
  void Unregister(RigidBody& b);
  void Register(Joint& j);
  void Unregister(Joint& j);
  void Detach(Joint& j);          // out of Bullet's solver, until the next step wants it back
  void DetachJoints(RigidBody& b);  // every joint on b, before b leaves the world
  void SyncJoints();
  void Invalidate() { membershipDirty_ = true; }

  RigidBody* OwnerOf(const Collider& c) const;
  void SyncMembership();
  // SyncMembership when something was switched or moved to another body since the last one.
  void CatchUpMembership();
  void Place(Collider& c);
  void AddAlone(btCollisionObject& o);
  void Unplace(Collider& c);
  void RebuildBody(RigidBody& b);
  void SortBodies();
  void GatherInSceneOrder(const Transform& t);
  void PoseColliders();
  void FollowBodies(bool refreshBounds);  // triggers riding on bodies take their body's pose
  void WriteBack();

  World& world_;
  Vec3 gravity_{0.f, -9.81f, 0.f};
  LayerMatrix layers_;
  CollisionRules rules_;
  CollisionRules::PairFilter pairFilter_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<CollisionRules::Dispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  ContactTracker contacts_;

  // Registration order (first wake), in the scene's order since the last Refresh.
  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;  // parents before children
  std::vector<Joint*> joints_;
  uint32_t nextId_ = 1;
  int nextBody_ = 1;  // numbers bodies for CollisionRules::Note
  bool membershipDirty_ = false;
};
