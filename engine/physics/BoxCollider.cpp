#include "engine/physics/BoxCollider.h"

#include <algorithm>

// Bullet's inline box plane helpers trip GCC's flow analysis once a subclass instantiates them.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <btBulletCollisionCommon.h>
#pragma GCC diagnostic pop

#include "engine/Log.h"

namespace {

// Bullet keeps a box's margin inside its half extents and offers no resize; this one sets
// the extents directly, with a margin small enough for thin boxes.
class ResizableBox final : public btBoxShape {
 public:
  ResizableBox() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}
  void SetHalfExtents(const btVector3& h) {
    const btScalar margin = std::min(btScalar(0.04), btScalar(0.1) * std::min({h.x(), h.y(), h.z()}));
    btConvexInternalShape::setMargin(margin);
    m_implicitShapeDimensions = h - btVector3(margin, margin, margin);
  }
};

}  // namespace

BoxCollider::BoxCollider() : shape_(std::make_unique<ResizableBox>()) {}
BoxCollider::~BoxCollider() = default;

void BoxCollider::SetSize(const Vec3& s) {
  if (!(s.x >= 0.f && s.y >= 0.f && s.z >= 0.f)) {
    Log::Warning("box collider size (%g, %g, %g) is invalid; using its absolute value", double(s.x),
                 double(s.y), double(s.z));
  }
  size_ = glm::abs(s);
  if (!(size_.x >= 0.f && size_.y >= 0.f && size_.z >= 0.f)) size_ = Vec3(1.f);
  ShapeChanged();
}

btCollisionShape& BoxCollider::Shape() { return *shape_; }

void BoxCollider::Resize(const Vec3& scale) {
  const Vec3 h = glm::max(size_ * scale * 0.5f, Vec3(1e-4f));
  static_cast<ResizableBox&>(*shape_).SetHalfExtents(btVector3(h.x, h.y, h.z));
}
