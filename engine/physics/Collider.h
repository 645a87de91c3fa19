// Base of the collision shapes. A collider belongs to the nearest rigid body on its object or
// above it (the body's compound shape); with no body above it, it is static. A collider takes
// part while it is enabled and its object active. Triggers report overlaps and never push.
//
// The object's absolute scale (lossyScale, per axis) is baked into the shape's dimensions; the
// centre offset is in the object's local frame and is scaled with it.
#pragma once

#include <cstdint>
#include <memory>

#include <LinearMath/btTransform.h>

#include "engine/Component.h"
#include "engine/Math.h"

class btCollisionObject;
class btCollisionShape;
class RigidBody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& c);
  // The body this collider belongs to as of the last physics step; null while static.
  RigidBody* attachedRigidbody() const { return body_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider();
  virtual btCollisionShape& Shape() = 0;
  // Sets the shape's dimensions for the given absolute scale (every component > 0).
  virtual void Resize(const Vec3& scale) = 0;
  // The shape's rotation in the collider's frame (a capsule lying along x or z).
  virtual Quat ShapeRotation() const { return Quat(1.f, 0.f, 0.f, 0.f); }
  // Subclasses call this when a dimension changes; applied before the next step.
  void ShapeChanged() { shapeDirty_ = true; }

 private:
  // Brings the shape's scale and the local pose up to date with the transform; true when the
  // pose or the shape changed.
  bool Locate();
  // Where the collider is in the world, given the pose of its body's object.
  btTransform WorldPose(const btTransform& bodyObject) const;

  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class CollisionRules;
  friend class RigidBody;
  // Off: not simulated. Alone: its own collision object (static colliders and triggers).
  // Child: a child of its body's compound shape (solid colliders of a body).
  enum class Mode : uint8_t { Off, Alone, Child };

  bool isTrigger_ = false;
  Vec3 center_{0.f};

  uint32_t id_ = 0;  // registration order, the scene's since a Refresh; orders contact pairs deterministically
  bool registered_ = false;
  bool shapeDirty_ = true;
  Mode mode_ = Mode::Off;
  RigidBody* body_ = nullptr;
  int child_ = -1;
  Vec3 appliedScale_{0.f};
  // Pose relative to the body's object (or the world when static), scale and centre included.
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  std::unique_ptr<btCollisionObject> object_;
};
