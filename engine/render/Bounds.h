// Axis-aligned box as centre and half extents. An empty box (negative extents) grows to the
// first point it encapsulates and intersects nothing.
#pragma once

#include "engine/Math.h"

struct Bounds {
  Vec3 center{0.f};
  Vec3 extents{-1.f};

  static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  bool empty() const { return extents.x < 0.f || extents.y < 0.f || extents.z < 0.f; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.f; }

  void Encapsulate(const Vec3& p);
  void Encapsulate(const Bounds& b);
  bool Contains(const Vec3& p) const;
  bool Intersects(const Bounds& b) const;
  // The box around this box's eight corners carried through m (a world matrix, usually).
  Bounds Transformed(const Mat4& m) const;
};
