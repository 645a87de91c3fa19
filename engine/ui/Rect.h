// An axis-aligned rectangle: a corner and a size. In a UIRect's own space the origin is the
// pivot, so min is (-pivot * size).
#pragma once

#include <algorithm>

#include "engine/Math.h"

struct Rect {
  Vec2 min{0.f};
  Vec2 size{0.f};

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  // Edges count as inside, so neighbouring widgets that share an edge both claim it; the
  // topmost wins in a hit test anyway.
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  static Rect FromMinMax(Vec2 lo, Vec2 hi) { return Rect{lo, glm::max(hi - lo, Vec2(0.f))}; }
  static Rect Intersect(const Rect& a, const Rect& b) {
    return FromMinMax(glm::max(a.min, b.min), glm::min(a.max(), b.max()));
  }
};
