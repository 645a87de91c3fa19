#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/BulletMath.h"

namespace {

// Bullet's hull only grows; this one can be refilled when the collider takes another mesh.
class RefillableHull final : public btConvexHullShape {
 public:
  void Clear() { m_unscaledPoints.resize(0); }
};

}  // namespace

MeshCollider::MeshCollider() : shape_(std::make_unique<RefillableHull>()) {
  // Bullet's default margin of 0.04 would visibly inflate small props such as the ball.
  shape_->setMargin(0.01f);
  shape_->addPoint(btVector3(0.f, 0.f, 0.f));
}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetPoints(const Vec3* points, int count) {
  auto& hull = static_cast<RefillableHull&>(*shape_);
  hull.Clear();
  if (!points || count <= 0) {
    Log::Warning("mesh collider on %s got no points; using a single point", gameObject().name.c_str());
    hull.addPoint(btVector3(0.f, 0.f, 0.f), false);
  }
  for (int i = 0; i < count && points; ++i) hull.addPoint(bt::From(points[i]), false);
  hull.recalcLocalAabb();
  ShapeChanged();
}

int MeshCollider::pointCount() const { return shape_->getNumPoints(); }

btCollisionShape& MeshCollider::Shape() { return *shape_; }

void MeshCollider::Resize(const Vec3& scale) { shape_->setLocalScaling(bt::From(scale)); }
