/*
 * Ties a collider's lifetime to the physics world and works out where its shape sits. Once Awake
 * has registered it, changes to its enabled or trigger state invalidate the world, while a new
 * centre or dimension only marks the shape dirty until Locate runs. Locate stores a pose that
 * WorldPose later combines with the body's.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

Collider::Collider() : object_(std::make_unique<btCollisionObject>()) {}

Collider::~Collider() {
  if (registered_) world().physics().Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (registered_) world().physics().Invalidate();
}

void Collider::SetCenter(const Vec3& c) {
  center_ = c;
  shapeDirty_ = true;
}

void Collider::Awake() { world().physics().Register(*this); }
void Collider::OnEnable() {
  if (registered_) world().physics().Invalidate();
}
void Collider::OnDisable() {
  if (registered_) world().physics().Invalidate();
}
void Collider::OnDestroy() {
  if (registered_) world().physics().Unregister(*this);
}

bool Collider::Locate() {
  const Transform& t = transform();
  // Mirrored scales count by their size, and the floor keeps a flattened axis above zero, as
  // Resize requires.
  const Vec3 scale = glm::max(glm::abs(t.lossyScale()), Vec3(1e-4f));
  const bool resized = shapeDirty_ || scale != appliedScale_;
  if (resized) {
    Resize(scale);
    appliedScale_ = scale;
  }
  shapeDirty_ = false;
  Vec3 p = t.TransformPoint(center_);
  Quat q = t.rotation() * ShapeRotation();
  // Re-expressed in the body's frame: a collider at x = 12 under an unrotated body at x = 10 is
  // stored at x = 2.
  if (body_) {
    const Transform& owner = body_->transform();
    const Quat inv = glm::inverse(owner.rotation());
    p = inv * (p - owner.position());
    q = inv * q;
  }
  const bool moved = p != localPosition_ || q != localRotation_;
  localPosition_ = p;
  localRotation_ = q;
  return resized || moved;
}

btTransform Collider::WorldPose(const btTransform& bodyObject) const {
  const btTransform local = bt::From(localPosition_, localRotation_);
  return body_ ? bodyObject * local : local;
}
