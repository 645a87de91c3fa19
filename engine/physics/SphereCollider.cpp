/*
 * Wraps a Bullet sphere: SetRadius stores the radius and signals a change, while Resize writes the
 * scaled value into the shape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/Log.h"

SphereCollider::SphereCollider() : shape_(std::make_unique<btSphereShape>(radius_)) {}
SphereCollider::~SphereCollider() = default;

void SphereCollider::SetRadius(float r) {
  // Negated so that NaN also fails and becomes 0.
  if (!(r >= 0.f)) {
    Log::Warning("sphere collider radius %g is invalid; using 0", double(r));
    r = 0.f;
  }
  radius_ = r;
  ShapeChanged();
}

btCollisionShape& SphereCollider::Shape() { return *shape_; }

void SphereCollider::Resize(const Vec3& scale) {
  const float s = std::max({scale.x, scale.y, scale.z});
  shape_->setUnscaledRadius(std::max(radius_ * s, 1e-4f));
}
