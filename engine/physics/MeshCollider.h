// A convex mesh: the convex hull of the given points (a mesh's vertices). Concave meshes are
// not supported; their hull is used.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btConvexHullShape;

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;
  // Copies the points; an empty set falls back to a single point at the origin.
  void SetPoints(const Vec3* points, int count);
  void SetPoints(const std::vector<Vec3>& points) { SetPoints(points.data(), int(points.size())); }
  int pointCount() const;

 protected:
  btCollisionShape& Shape() override;
  void Resize(const Vec3& scale) override;

 private:
  std::unique_ptr<btConvexHullShape> shape_;
};
