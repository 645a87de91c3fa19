#include "app/gl/Screenshot.h"

#include <stb_image_write.h>

#include <cstring>

#include "app/gl/GLApi.h"
#include "engine/QuotedText.h"

namespace Screenshot {

void Read(const WindowFrame& f, std::vector<uint8_t>& rgba) {
  const size_t row = size_t(f.width) * 4;
  rgba.resize(row * size_t(f.height));
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(f.x, f.y, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL rows run bottom up; images run top down.
  std::vector<uint8_t> tmp(row);
  for (int top = 0, bottom = f.height - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = rgba.data() + size_t(top) * row;
    uint8_t* b = rgba.data() + size_t(bottom) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // The picture is opaque whatever alpha the blending left in the buffer.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

bool WritePng(const WindowFrame& f, const std::string& path, std::string* error) {
  std::vector<uint8_t> rgba;
  Read(f, rgba);
  if (!stbi_write_png(path.c_str(), f.width, f.height, 4, rgba.data(), f.width * 4)) {
    if (error) *error = "cannot write the screenshot " + Quoted(path);
    return false;
  }
  return true;
}

}  // namespace Screenshot
