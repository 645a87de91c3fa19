// A sphere; under non-uniform scale its radius follows the largest axis.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"

class btSphereShape;

class SphereCollider : public Collider {
 public:
  SphereCollider();
  ~SphereCollider() override;
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  btCollisionShape& Shape() override;
  void Resize(const Vec3& scale) override;

 private:
  float radius_ = 0.5f;
  std::unique_ptr<btSphereShape> shape_;
};
