// An oriented box of the given full size.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"

class btBoxShape;

class BoxCollider : public Collider {
 public:
  BoxCollider();
  ~BoxCollider() override;
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& s);

 protected:
  btCollisionShape& Shape() override;
  void Resize(const Vec3& scale) override;

 private:
  Vec3 size_{1.f};
  // btBoxShape is only forward-declared here, so the destructor must be defined where the type is
  // complete for unique_ptr to delete it.
  std::unique_ptr<btBoxShape> shape_;
};
