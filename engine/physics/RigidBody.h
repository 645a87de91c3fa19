// A rigid body component: dynamic (moved by the simulation) or kinematic (moved by game code,
// pushing dynamic bodies without being pushed). Its colliders are those on its object and on
// descendants that have no nearer body. The body takes part while its object is active; the
// component's enabled flag does not switch it.
//
// Plain fields (mass, drag, isKinematic, ...) are read at the start of every physics step.
// After each step a dynamic body writes its pose to its transform; moving the transform in game
// code teleports the body before the next step (velocity is kept).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class btRigidBody;
class btCompoundShape;
class btEmptyShape;
class Collider;

enum class ForceMode {
  Force,           // mass x distance / s^2, over the step
  Acceleration,    // distance / s^2, over the step, independent of mass
  Impulse,         // mass x distance / s, at once
  VelocityChange,  // distance / s, at once, independent of mass
};

// Bit flags for RigidBody::constraints.
enum RigidBodyConstraints : uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  float mass = 1.f;           // > 0
  float drag = 0.f;           // linear: v *= max(0, 1 - drag * dt) every step
  float angularDrag = 0.05f;  // the same for the angular velocity
  float maxAngularVelocity = 7.f;  // rad/s
  // Surface friction of the body's colliders (Bullet multiplies the two sides' values).
  float friction = 0.6f;
  bool useGravity = true;
  bool isKinematic = false;
  // The renderer draws the body between its last two step poses (interpolatedPosition).
  bool interpolate = false;
  uint32_t constraints = FreezeNone;

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // world axes, rad/s
  void SetAngularVelocity(const Vec3& w);

  // The body's pose as the simulation has it. Setting one teleports the body and its
  // transform at once.
  Vec3 position() const;
  Quat rotation() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  // Kinematic: moved to the target during the next step, so it sweeps and pushes.
  // Dynamic: teleported there before the next step.
  void MovePosition(const Vec3& p);
  void MoveRotation(const Quat& q);

  // Ignored while kinematic or inactive.
  void AddForce(const Vec3& f, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& t, ForceMode mode = ForceMode::Force);
  // A push away from `centre`, falling linearly from `strength` at the centre to 0 at
  // `radius` (measured to the centre of mass; radius <= 0 means no fall-off). The direction
  // is taken from a centre lowered by `upwardsModifier`, which lifts what it pushes.
  void AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier = 0.f,
                         ForceMode mode = ForceMode::VelocityChange);

  // Centre of mass in the object's local frame; computed from the solid colliders (volume
  // weighted) until set, and again after a reset.
  Vec3 centerOfMass() const { return com_; }
  Vec3 worldCenterOfMass() const;
  void SetCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();
  // Principal moments (the principal axes are the object's axes); computed from the solid
  // colliders until set, and again after a reset.
  Vec3 inertiaTensor() const;
  void SetInertiaTensor(const Vec3& moments);
  void ResetInertiaTensor();

  // The pose to draw at `alpha` (PhysicsWorld::interpolationAlpha()) of the way from the last
  // step to the next; the current pose when not interpolating or moved by game code since.
  Vec3 interpolatedPosition(float alpha) const;
  Quat interpolatedRotation(float alpha) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class CollisionRules;
  friend class Joint;

  bool Simulated() const;  // registered, and its object alive and active
  // v with the components zeroed whose freeze bit (firstBit + axis) is set.
  Vec3 Masked(const Vec3& v, uint32_t firstBit) const;
  Vec3 InverseInertiaTimes(const Vec3& t) const;  // world frame
  float SafeMass() const;
  void ApplyMassProperties();
  void Teleport(const Vec3& p, const Quat& q);
  // Fills the compound shape from the solid colliders placed on this body.
  void RebuildShape(const std::vector<Collider*>& colliders);
  // A single collider centred on the centre of mass and not turned is the body's shape
  // itself: Bullet allocates for every new pair that involves a compound shape.
  bool UsesShapeDirectly() const;
  // Changed fields, and a teleport where game code moved the transform.
  void ApplyFields();
  // Before a step: changed fields, teleports, moves, accumulated forces, drag.
  void PrepareStep(float dt);
  // After a step: the pose goes to the transform (dynamic, or kinematic that moved).
  void FinishStep();

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btEmptyShape> empty_;
  std::vector<Collider*> children_;  // compound child index -> collider

  bool registered_ = false;
  bool inWorld_ = false;
  bool shapeDirty_ = true;  // the compound must be rebuilt
  bool comAuto_ = true;
  bool inertiaAuto_ = true;
  Vec3 com_{0.f};
  Vec3 inertia_{1.f};
  Vec3 autoInertia_{0.1f};  // per unit mass, from the shape
  Vec3 pendingAcceleration_{0.f};
  Vec3 pendingAngularAcceleration_{0.f};
  bool movedKinematic_ = false;
  // What the Bullet body was last configured with, to notice changed fields.
  bool appliedKinematic_ = false;
  bool appliedGravity_ = true;
  float appliedMass_ = 1.f;
  uint32_t appliedConstraints_ = FreezeNone;

  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  Vec3 movePosition_{0.f};
  Quat moveRotation_{1.f, 0.f, 0.f, 0.f};

  Vec3 stepVelocity_{0.f};  // before the last step, for contact reports
  int number_ = 0;          // tells bodies apart in CollisionRules' notes; 0 until registered
  int depth_ = 0;           // in the hierarchy; parents write their pose before children
  Vec3 previousPosition_{0.f}, currentPosition_{0.f};
  Quat previousRotation_{1.f, 0.f, 0.f, 0.f}, currentRotation_{1.f, 0.f, 0.f, 0.f};
  // rotation() and the basis it was taken from (a btMatrix3x3's bytes).
  mutable bool rotationKnown_ = false;
  mutable float rotationOf_[12] = {};
  mutable Quat rotation_{1.f, 0.f, 0.f, 0.f};
};
