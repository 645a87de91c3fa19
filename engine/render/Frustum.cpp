/*
 * Turns a clip matrix into six planes and tests points and boxes against them, stopping at the
 * first plane that rules one out.
 */
#include "engine/render/Frustum.h"

#include <cmath>

Frustum Frustum::FromMatrix(const Mat4& m) {
  // Gribb and Hartmann: each plane is row 3 plus or minus row i of the clip matrix.
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  Frustum f;
  f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (Vec4& p : f.planes) {
    const float len = glm::length(Vec3(p));
    // w is divided too, so the plane stays put and its values become true distances.
    if (len > 0.f) p /= len;
  }
  return f;
}

bool Frustum::Contains(const Vec3& p) const {
  for (const Vec4& pl : planes)
    if (glm::dot(Vec3(pl), p) + pl.w < 0.f) return false;
  return true;
}

bool Frustum::Intersects(const Bounds& b) const {
  if (b.empty()) return false;
  for (const Vec4& pl : planes) {
    const Vec3 n(pl);
    // How far the box extends along n from its centre; it is outside only when even its furthest
    // corner that way is behind the plane.
    const float reach = glm::dot(glm::abs(n), b.extents);
    if (glm::dot(n, b.center) + pl.w + reach < 0.f) return false;
  }
  return true;
}
