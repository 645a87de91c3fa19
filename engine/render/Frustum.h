// Six planes (left, right, bottom, top, near, far) taken from a view-projection matrix; each
// plane's normal points into the volume, so a point p is inside when dot(n, p) + d >= 0 for all.
#pragma once

#include <array>

#include "engine/Math.h"
#include "engine/render/Bounds.h"

struct Frustum {
  std::array<Vec4, 6> planes{};  // xyz: unit normal, w: distance term

  // viewProjection maps world space to GL clip space (w > 0 in front of the eye).
  static Frustum FromMatrix(const Mat4& viewProjection);
  bool Contains(const Vec3& p) const;
  // Conservative: true for every box that touches the volume, and for some near its corners.
  bool Intersects(const Bounds& b) const;
};
