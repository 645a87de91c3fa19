// A capsule: radius and full height (caps included) along direction 0 = x, 1 = y, 2 = z.
// Under scale the radius follows the larger of the two other axes.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"

class btCapsuleShape;

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider();
  ~CapsuleCollider() override;
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }
  void SetRadius(float r);
  void SetHeight(float h);
  void SetDirection(int axis);

 protected:
  btCollisionShape& Shape() override;
  void Resize(const Vec3& scale) override;
  Quat ShapeRotation() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.f;
  int direction_ = 1;
  std::unique_ptr<btCapsuleShape> shape_;
};
