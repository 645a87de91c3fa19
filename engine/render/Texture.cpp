/*
 * Stores four bytes per pixel, row after row, and converts to and from float colours; writes
 * outside the image are dropped, while reads outside take the nearest edge pixel.
 */
#include "engine/render/Texture.h"

#include <algorithm>

// pixels is sized from the clamped members, which are declared, and so initialised, before it.
Texture::Texture(std::string n, int w, int h)
    : name(std::move(n)),
      width(std::max(w, 1)),
      height(std::max(h, 1)),
      pixels(size_t(width) * size_t(height) * 4, 255) {}

void Texture::SetPixel(int x, int y, const Vec4& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  p[0] = math::UnitByte(c.r);
  p[1] = math::UnitByte(c.g);
  p[2] = math::UnitByte(c.b);
  p[3] = math::UnitByte(c.a);
}

Vec4 Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return Vec4(p[0], p[1], p[2], p[3]) / 255.f;
}
