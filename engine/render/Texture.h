// An RGBA8 image made by our own code (there are no image assets). Shared as
// std::shared_ptr<const Texture> between materials; rows run bottom to top, as GL uploads them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Serial.h"

struct Texture {
  Texture(std::string name, int width, int height);

  std::string name;
  int width;
  int height;
  std::vector<uint8_t> pixels;  // width * height * 4, initially opaque white
  bool repeat = true;           // wrap (else clamp to edge)
  bool smooth = true;           // bilinear with mipmaps (else nearest)

  void SetPixel(int x, int y, const Vec4& color);
  Vec4 GetPixel(int x, int y) const;
  // Unique per texture object; the GL front end keys its texture objects on it.
  uint64_t serial() const { return serial_.value(); }

 private:
  Serial serial_;
};
