/*
 * Keeps a capsule's radius, full height and axis, and turns them into the dimensions of one Bullet
 * shape that lives as long as the collider. The setters replace invalid input, store the value and
 * mark the shape dirty; the dimensions reach Bullet only when Collider::Locate calls Resize with
 * the current scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/Log.h"

namespace {

// Bullet's capsule lies along y and cannot be resized; this one sets its dimensions directly
// (the radius is the whole margin of a capsule).
class ResizableCapsule final : public btCapsuleShape {
 public:
  ResizableCapsule() : btCapsuleShape(0.5f, 1.f) {}
  void SetSize(btScalar radius, btScalar halfHeight) {
    m_implicitShapeDimensions.setValue(radius, halfHeight, radius);
    m_collisionMargin = radius;
  }
};

}  // namespace

CapsuleCollider::CapsuleCollider() : shape_(std::make_unique<ResizableCapsule>()) {}
CapsuleCollider::~CapsuleCollider() = default;

void CapsuleCollider::SetRadius(float r) {
  // Written as a negated comparison so that NaN is caught along with negative values.
  if (!(r >= 0.f)) {
    Log::Warning("capsule collider radius %g is invalid; using 0", double(r));
    r = 0.f;
  }
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  if (!(h >= 0.f)) {
    Log::Warning("capsule collider height %g is invalid; using 0", double(h));
    h = 0.f;
  }
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) {
    Log::Warning("capsule collider direction %d is not 0, 1 or 2; using 1 (y)", axis);
    axis = 1;
  }
  direction_ = axis;
  ShapeChanged();
}

btCollisionShape& CapsuleCollider::Shape() { return *shape_; }

void CapsuleCollider::Resize(const Vec3& scale) {
  const float along = scale[direction_];
  const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
  const float r = std::max(radius_ * across, 1e-4f);
  // Half the length between the cap centres. With radius 0.5, height 2, direction 1 and scale (1,
  // 2, 3), r is 1.5 and half is 2 - 1.5 = 0.5. A height below twice the radius gives 0, a sphere.
  const float half = std::max(height_ * along * 0.5f - r, 0.f);
  static_cast<ResizableCapsule&>(*shape_).SetSize(r, half);
}

Quat CapsuleCollider::ShapeRotation() const {
  constexpr float quarter = 1.5707964f;
  if (direction_ == 0) return glm::angleAxis(-quarter, math::Forward);  // y onto x
  if (direction_ == 2) return glm::angleAxis(quarter, math::Right);     // y onto z
  return Quat(1.f, 0.f, 0.f, 0.f);
}
