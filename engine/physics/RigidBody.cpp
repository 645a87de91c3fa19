/*
 * Drives one Bullet body from plain fields and carries poses between it and the component's
 * transform. Velocity changes reach Bullet at once, while continuous forces and move targets wait
 * in members until PrepareStep applies them. Bullet then steps, and FinishStep reads the pose back
 * and keeps the last two for drawing. RebuildShape must place the colliders first, because the
 * centre of mass it finds is the origin of Bullet's body. Poses crossing between the two sides are
 * therefore shifted by com_, turned into world axes.
 */
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cstring>

#include <btBulletDynamicsCommon.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/PhysicsWorld.h"

// The empty shape gives Bullet something valid to hold until RebuildShape finds colliders. The
// compound is built without a bounding-box tree.
RigidBody::RigidBody()
    : compound_(std::make_unique<btCompoundShape>(false, 4)), empty_(std::make_unique<btEmptyShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, empty_.get(), btVector3(0.1f, 0.1f, 0.1f));
  info.m_friction = 0.6f;
  body_ = std::make_unique<BulletBody>(info);
  body_->setUserIndex(CollisionRules::Body);
  body_->setUserPointer(this);
  // Bodies never sleep: game code moves and pushes them at any time.
  body_->forceActivationState(DISABLE_DEACTIVATION);
  children_.reserve(4);
}

RigidBody::~RigidBody() {
  if (registered_) world().physics().Unregister(*this);
}

void RigidBody::Awake() { world().physics().Register(*this); }
// Switching only marks the membership as stale; the world moves the body in or out when it next
// synchronises.
void RigidBody::OnEnable() {
  if (registered_) world().physics().Invalidate();
}
void RigidBody::OnDisable() {
  if (registered_) world().physics().Invalidate();
}
void RigidBody::OnDestroy() {
  if (registered_) world().physics().Unregister(*this);
}

bool RigidBody::Simulated() const {
  return registered_ && !gameObject().destroyed() && gameObject().activeInHierarchy();
}

// With firstBit 1, axis y tests bit 2, which is FreezePositionY; with firstBit 4 the same axis
// tests FreezeRotationY.
Vec3 RigidBody::Masked(const Vec3& v, uint32_t firstBit) const {
  Vec3 out = v;
  for (int i = 0; i < 3; ++i)
    if (constraints & (1u << (firstBit + uint32_t(i)))) out[i] = 0.f;
  return out;
}

// Zero, negative and NaN masses all fail the comparison and give 1e-7, so callers can divide by
// the result.
float RigidBody::SafeMass() const { return mass > 1e-7f ? mass : 1e-7f; }

// The computed moments are per unit mass and follow a changed mass without a shape rebuild;
// moments set by hand are used as they are.
Vec3 RigidBody::inertiaTensor() const { return inertiaAuto_ ? autoInertia_ * SafeMass() : inertia_; }

// The tensor is diagonal only in the body's axes, so the torque is turned into them, divided and
// turned back. The floor of 1e-9 prevents division by zero.
Vec3 RigidBody::InverseInertiaTimes(const Vec3& t) const {
  const Quat q = rotation();
  const Vec3 local = glm::inverse(q) * t;
  const Vec3 i = glm::max(inertiaTensor(), Vec3(1e-9f));
  return q * (local / i);
}

// --- state ---------------------------------------------------------------------------------

Vec3 RigidBody::velocity() const { return bt::To(body_->getLinearVelocity()); }
void RigidBody::SetVelocity(const Vec3& v) { body_->setLinearVelocity(bt::From(Masked(v, 1))); }
Vec3 RigidBody::angularVelocity() const { return bt::To(body_->getAngularVelocity()); }

// Frozen axes are dropped before the length is measured, so they don't use up the limit. Scaling
// keeps the axis of spin: (0, 14, 0) with a limit of 7 becomes (0, 7, 0).
void RigidBody::SetAngularVelocity(const Vec3& w) {
  Vec3 m = Masked(w, 4);
  const float len = glm::length(m);
  if (len > maxAngularVelocity && len > 0.f) m *= maxAngularVelocity / len;
  body_->setAngularVelocity(bt::From(m));
}

// With com_ (0, 1, 0), no turn and Bullet's origin at (0, 3, 0), the object is at (0, 2, 0).
Vec3 RigidBody::position() const {
  return bt::To(body_->getWorldTransform().getOrigin()) - rotation() * com_;
}

// Kept while the basis is bit for bit the one it came from: most bodies stand still, and a
// quaternion from a matrix costs a square root.
Quat RigidBody::rotation() const {
  const btMatrix3x3& basis = body_->getWorldTransform().getBasis();
  static_assert(sizeof basis == sizeof rotationOf_);
  // The flag forces the first conversion. The comparison includes the padding of the matrix rows;
  // a difference there alone costs just one needless conversion.
  if (!rotationKnown_ || std::memcmp(&basis, rotationOf_, sizeof rotationOf_) != 0) {
    std::memcpy(rotationOf_, &basis, sizeof rotationOf_);
    btQuaternion q;
    basis.getRotation(q);
    rotation_ = bt::To(q);
    rotationKnown_ = true;
  }
  return rotation_;
}
Vec3 RigidBody::worldCenterOfMass() const { return bt::To(body_->getWorldTransform().getOrigin()); }

// Takes the pose of the object's origin and leaves both the velocity and the transform alone;
// callers that need the transform moved do so themselves.
void RigidBody::Teleport(const Vec3& p, const Quat& q) {
  const btTransform x = bt::From(p + q * com_, q);
  body_->setCenterOfMassTransform(x);
  // Bullet keeps a kinematic body's old pose as its interpolation pose and derives the body's
  // velocity from the two at the next step; the same pose on both sides keeps a teleport from
  // reading as a sweep.
  body_->setInterpolationWorldTransform(x);
  // Equal poses on both sides keep interpolated drawing from sliding the body across the jump.
  previousPosition_ = currentPosition_ = p;
  previousRotation_ = currentRotation_ = q;
}

void RigidBody::SetPosition(const Vec3& p) {
  Teleport(p, rotation());
  transform().SetPosition(p);
}

// Turns about the object's origin, not the centre of mass: position() is read with the old
// rotation, then Teleport places the centre of mass anew.
void RigidBody::SetRotation(const Quat& q) {
  const Quat n = glm::normalize(q);
  Teleport(position(), n);
  transform().SetRotation(n);
}

// Stores the target only, so the last call before a step wins. PrepareStep takes a missing
// position or rotation from the current pose.
void RigidBody::MovePosition(const Vec3& p) {
  movePosition_ = p;
  hasMovePosition_ = true;
}

void RigidBody::MoveRotation(const Quat& q) {
  moveRotation_ = glm::normalize(q);
  hasMoveRotation_ = true;
}

// --- forces --------------------------------------------------------------------------------

// Continuous modes are accumulated and applied at the next step with the mass the body has
// then, so a body made dynamic in the same frame is pushed as expected.
void RigidBody::AddForce(const Vec3& f, ForceMode mode) {
  if (isKinematic || !Simulated()) return;
  switch (mode) {
    // The division uses the mass at the time of the call; only the step length is left to
    // PrepareStep. A force of 10 on mass 2 adds 5, which over 0.02 s becomes 0.1 of velocity.
    case ForceMode::Force: pendingAcceleration_ += f / SafeMass(); break;
    case ForceMode::Acceleration: pendingAcceleration_ += f; break;
    case ForceMode::Impulse: SetVelocity(velocity() + f / SafeMass()); break;
    case ForceMode::VelocityChange: SetVelocity(velocity() + f); break;
  }
}

void RigidBody::AddTorque(const Vec3& t, ForceMode mode) {
  if (isKinematic || !Simulated()) return;
  switch (mode) {
    case ForceMode::Force: pendingAngularAcceleration_ += InverseInertiaTimes(t); break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += t; break;
    case ForceMode::Impulse: SetAngularVelocity(angularVelocity() + InverseInertiaTimes(t)); break;
    case ForceMode::VelocityChange: SetAngularVelocity(angularVelocity() + t); break;
  }
}

void RigidBody::AddExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (isKinematic || !Simulated()) return;
  const Vec3 at = worldCenterOfMass();
  const float distance = glm::length(at - centre);
  if (radius > 0.f && distance >= radius) return;
  // Half-way to the radius gives 0.5. The fall-off uses the true centre; only the direction below
  // uses the lowered one.
  const float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
  Vec3 dir = at - (centre - math::Up * upwardsModifier);
  const float len = glm::length(dir);
  // A body right at the lowered centre has no direction of its own and is pushed straight up.
  dir = len > 1e-6f ? dir / len : math::Up;
  AddForce(dir * (strength * falloff), mode);
}

// --- mass properties -----------------------------------------------------------------------

void RigidBody::SetCenterOfMass(const Vec3& local) {
  comAuto_ = false;
  com_ = local;
  // Child shapes are stored relative to the centre of mass, so moving it makes the compound out of
  // date.
  shapeDirty_ = true;
  if (registered_) world().physics().Invalidate();
}

void RigidBody::ResetCenterOfMass() {
  comAuto_ = true;
  shapeDirty_ = true;
  if (registered_) world().physics().Invalidate();
}

void RigidBody::SetInertiaTensor(const Vec3& moments) {
  // Written as a negation so that NaN moments are refused too.
  if (!(moments.x > 0.f && moments.y > 0.f && moments.z > 0.f)) {
    Log::Warning("inertia tensor (%g, %g, %g) of %s is not positive; keeping the computed one",
                 double(moments.x), double(moments.y), double(moments.z), gameObject().name.c_str());
    return;
  }
  inertiaAuto_ = false;
  inertia_ = moments;
  ApplyMassProperties();
}

void RigidBody::ResetInertiaTensor() {
  inertiaAuto_ = true;
  ApplyMassProperties();
}

// Order matters: Bullet's setMassProps changes the static flag, so the collision flags are set
// after it, and setGravity turns acceleration into force with the mass already in place.
void RigidBody::ApplyMassProperties() {
  if (!(mass > 0.f) && mass != appliedMass_)
    Log::Warning("mass %g of %s is not positive; using 1e-7", double(mass), gameObject().name.c_str());
  if (isKinematic) {
    // Only the switch to kinematic stops the body; later calls leave alone the velocity Bullet
    // derives from its sweeps.
    if (!appliedKinematic_) {
      body_->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
      body_->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    }
    body_->setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
  } else {
    body_->setMassProps(SafeMass(), bt::From(inertiaTensor()));
  }
  // Bullet marks a massless body static; ours stay in the list of moving bodies either way.
  int flags = body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  if (useGravity) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(bt::From(world().physics().gravity()));
  } else {
    // Without this flag Bullet would give the body the world's gravity again when it is added to
    // the world.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0.f, 0.f, 0.f));
  }
  // Factors of 0 keep the solver from pushing along frozen axes; FreezePositionY alone gives (1,
  // 0, 1).
  body_->setLinearFactor(bt::From(Masked(Vec3(1.f), 1)));
  body_->setAngularFactor(bt::From(Masked(Vec3(1.f), 4)));
  body_->updateInertiaTensor();
  appliedKinematic_ = isKinematic;
  appliedMass_ = mass;
  appliedGravity_ = useGravity;
  appliedConstraints_ = constraints;
}

void RigidBody::RebuildShape(const std::vector<Collider*>& colliders) {
  while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
  children_.clear();
  for (Collider* c : colliders) {
    if (c->mode_ != Collider::Mode::Child || c->body_ != this) continue;
    c->Locate();
    // Children join the compound below in this same order, which keeps child_ equal to Bullet's
    // child index.
    c->child_ = int(children_.size());
    children_.push_back(c);
  }
  if (comAuto_) {
    Vec3 sum(0.f);
    float volume = 0.f;
    for (Collider* c : children_) {
      btVector3 lo, hi;
      c->Shape().getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 e = hi - lo;
      // The weight is the volume of the shape's bounding box. Weights 1 at x = 0 and 3 at x = 4
      // put the centre at x = 3. The floor lets flat shapes count and keeps the sum above zero.
      const float v = std::max(e.x() * e.y() * e.z(), 1e-9f);
      sum += c->localPosition_ * v;
      volume += v;
    }
    com_ = volume > 0.f ? sum / volume : Vec3(0.f);
  }
  for (Collider* c : children_) compound_->addChildShape(bt::From(c->localPosition_ - com_, c->localRotation_), &c->Shape());
  // Chosen after com_ is final, since UsesShapeDirectly compares the collider's position with it.
  body_->setCollisionShape(children_.empty() ? static_cast<btCollisionShape*>(empty_.get())
                           : UsesShapeDirectly() ? &children_[0]->Shape()
                                                 : compound_.get());

  btVector3 unit(0.1f, 0.1f, 0.1f);  // a ball of radius 0.5 when there is no solid shape
  if (children_.size() == 1) {
    // Exact for the one shape, turned into the body's axes (exact for quarter turns).
    Collider& c = *children_[0];
    btVector3 own;
    c.Shape().calculateLocalInertia(1.f, own);
    // A quarter turn about z swaps the x and y moments.
    const btMatrix3x3 r(bt::From(c.localRotation_));
    for (int i = 0; i < 3; ++i)  // the diagonal of R diag(own) R^T
      unit[i] = r[i][0] * r[i][0] * own.x() + r[i][1] * r[i][1] * own.y() + r[i][2] * r[i][2] * own.z();
  } else if (!children_.empty()) {
    // Bullet approximates a compound by the box around all its children.
    compound_->calculateLocalInertia(1.f, unit);
  }
  autoInertia_ = bt::To(unit);
  shapeDirty_ = false;
  static_cast<BulletBody&>(*body_).ShapeChanged();
  // Comes last because it reads the autoInertia_ just computed.
  ApplyMassProperties();
}

bool RigidBody::UsesShapeDirectly() const {
  if (children_.size() != 1) return false;
  const Collider& c = *children_[0];
  // A collider's pose relative to its body comes out of world matrices, so a collider placed
  // at the centre of mass and not turned reads so only to within rounding.
  constexpr float Near = 1e-5f;
  const Vec3 offset = c.localPosition_ - com_;
  const Quat& q = c.localRotation_;
  // The sign of w is not tested, as w = -1 is also no turn. With a computed centre of mass, a lone
  // collider passes the offset test wherever it sits.
  return glm::dot(offset, offset) < Near * Near && std::abs(q.x) < Near && std::abs(q.y) < Near && std::abs(q.z) < Near;
}

// --- the step ------------------------------------------------------------------------------

void RigidBody::ApplyFields() {
  if (isKinematic != appliedKinematic_ || mass != appliedMass_ || useGravity != appliedGravity_ ||
      constraints != appliedConstraints_)
    ApplyMassProperties();
  body_->setFriction(friction);
  const Transform& t = transform();
  if (t.changed) Teleport(t.position(), t.rotation());
}

// Fields and transform moves go first, so a move target overrides a moved transform, and a missing
// half of the target comes from the teleported pose.
void RigidBody::PrepareStep(float dt) {
  ApplyFields();
  movedKinematic_ = false;
  if (hasMovePosition_ || hasMoveRotation_) {
    const Vec3 p = hasMovePosition_ ? movePosition_ : position();
    const Quat q = hasMoveRotation_ ? moveRotation_ : rotation();
    if (isKinematic) {
      // Only the current pose: Bullet derives the sweep velocity from the interpolation pose.
      body_->setWorldTransform(bt::From(p + q * com_, q));
      movedKinematic_ = true;
    } else {
      Teleport(p, q);
    }
    hasMovePosition_ = hasMoveRotation_ = false;
  }
  if (!isKinematic) {
    // From 10, with acceleration 5, drag 1 and dt 0.02, this gives 10.1 * 0.98 = 9.898. The clamp
    // stops a large drag from reversing the motion. Gravity is added later, by Bullet's own step.
    const Vec3 v = (velocity() + pendingAcceleration_ * dt) * std::max(0.f, 1.f - drag * dt);
    const Vec3 w = (angularVelocity() + pendingAngularAcceleration_ * dt) * std::max(0.f, 1.f - angularDrag * dt);
    SetVelocity(v);
    SetAngularVelocity(w);
  }
  // Cleared for kinematic bodies too, so a push given before the switch does not come back later.
  pendingAcceleration_ = pendingAngularAcceleration_ = Vec3(0.f);
  stepVelocity_ = velocity();
}

void RigidBody::FinishStep() {
  const Quat q = rotation();
  const Vec3 p = bt::To(body_->getWorldTransform().getOrigin()) - q * com_;
  // A kinematic body that was not moved keeps its transform as game code left it, free of rounding
  // from the conversion.
  if (!isKinematic || movedKinematic_) transform().SetPositionAndRotation(p, q);
  previousPosition_ = currentPosition_;
  previousRotation_ = currentRotation_;
  currentPosition_ = p;
  currentRotation_ = q;
}

// From x = 1 to x = 2, an alpha of 0.25 draws at 1.25. A transform moved since the step is shown
// at once instead of waiting for the next one.
Vec3 RigidBody::interpolatedPosition(float alpha) const {
  if (!interpolate || transform().changed) return transform().position();
  return previousPosition_ + (currentPosition_ - previousPosition_) * math::Clamp01(alpha);
}

Quat RigidBody::interpolatedRotation(float alpha) const {
  if (!interpolate || transform().changed) return transform().rotation();
  return math::Slerp(previousRotation_, currentRotation_, alpha);
}
