/*
 * Grows, tests and transforms boxes. Every method settles empty boxes first, because their
 * negative extents would give wrong corners and sums.
 */
#include "engine/render/Bounds.h"

#include <cmath>

void Bounds::Encapsulate(const Vec3& p) {
  if (empty()) {
    center = p;
    extents = Vec3(0.f);
    return;
  }
  *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
  if (b.empty()) return;
  if (empty()) {
    *this = b;
    return;
  }
  *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
}

bool Bounds::Contains(const Vec3& p) const {
  if (empty()) return false;
  const Vec3 d = glm::abs(p - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& b) const {
  if (empty() || b.empty()) return false;
  const Vec3 d = glm::abs(b.center - center);
  // Boxes meet when their centres are no further apart on each axis than this sum: 3 apart with
  // extents 1 and 2 just touch, which counts.
  const Vec3 e = extents + b.extents;
  return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
  if (empty()) return *this;
  // Arvo's method: the new half extents are |M| applied to the old ones.
  const Vec3 c = Vec3(m * Vec4(center, 1.f));
  Vec3 e(0.f);
  // A quarter turn about z takes extents (2, 1, 1) to (1, 2, 1); absolute values keep negative
  // terms from shrinking the box.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * extents[col];
  return {c, e};
}
