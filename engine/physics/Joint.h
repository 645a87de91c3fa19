// A ball-and-socket joint: a point fixed on this object's body (`anchor`) is held on a point
// fixed on `connectedBody` (`connectedAnchor`), inside Bullet's solver. Both points are in their
// body's frame (the object's position and rotation, world units, not scaled). With
// autoConfigureConnectedAnchor the connected point is taken, when the joint first takes part,
// from where the anchor is then, so the joint starts closed.
//
// The joint takes part while it is enabled, its object active, and both bodies are in the
// world (kinematic bodies included: a kinematic side holds the other like a fixed point). It
// leaves Bullet before either body does, and when it is disabled or destroyed. A destroyed
// connected body clears connectedBody. With enableCollision false the two bodies do not collide
// with each other. The fields are read at the start of every physics step.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

class RigidBody;
class btPoint2PointConstraint;

class Joint : public Component {
 public:
  static constexpr float ErrorReduction = 0.8f;  // part of a socket's gap closed per step
  static constexpr int SolverIterations = 30;    // the world's solver does 10

  Joint();
  ~Joint() override;

  RigidBody* connectedBody = nullptr;
  Vec3 anchor{0.f};
  Vec3 connectedAnchor{0.f};
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  // The body on this object (null until there is one).
  RigidBody* body() const { return body_; }
  // Whether the joint is in Bullet's solver now.
  bool attached() const { return attached_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  bool Wanted() const;
  // Pivots from the anchors, relative to each body's centre of mass.
  void Configure();

  std::unique_ptr<btPoint2PointConstraint> constraint_;
  RigidBody* body_ = nullptr;
  RigidBody* appliedConnected_ = nullptr;  // what constraint_ was built for
  bool appliedCollision_ = false;
  bool registered_ = false;
  bool attached_ = false;
  bool anchored_ = false;  // the connected anchor was configured
};
