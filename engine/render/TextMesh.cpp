/*
 * Turns a string into one mesh of boxes: SetText filters out unchanged text, then Rebuild measures
 * the line with Advance and walks it again to place the bars. Size, thickness and colour are read
 * during a rebuild, so changing them alone leaves the existing mesh as it is.
 */
#include "engine/render/TextMesh.h"

#include <array>
#include <cstdint>

#include "engine/render/MeshBuilder.h"

namespace {

// Segments a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr std::array<uint8_t, 10> kDigits = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
constexpr uint8_t kMinus = 0x40;

uint8_t Segments(char c) {
  if (c >= '0' && c <= '9') return kDigits[size_t(c - '0')];
  return c == '-' ? kMinus : 0;
}

}  // namespace

float TextMesh::Advance(char c) const { return characterSize * (c == '.' ? 0.35f : 0.75f); }

void TextMesh::SetText(std::string_view value) {
  // Testing mesh as well lets a first call with an empty string build, although it equals the
  // initial text_.
  if (value == text_ && mesh) return;
  text_.assign(value);
  Rebuild();
}

void TextMesh::Rebuild() {
  const float h = characterSize;
  const float w = h * 0.5f;
  const float t = h * thickness;
  const float y = t * 0.5f;
  MeshBuilder b;
  auto bar = [&](float x, float z, float sx, float sz, float turn) {
    b.AddBox(math::Compose(Vec3(x, y, z), math::Euler(0.f, turn, 0.f), Vec3(1.f)), Vec3(sx, t, sz), color);
  };
  // The line centred on the object; z = 0 is the middle of a digit.
  float width = 0.f;
  for (char c : text_) width += Advance(c);
  // With characterSize 1, "1.5" is 0.75 + 0.35 + 0.75 = 1.85 wide: the pen starts at -0.925 and
  // the first digit is centred at -0.55.
  float x = -width * 0.5f;
  for (char c : text_) {
    x += Advance(c) * 0.5f;
    const uint8_t s = Segments(c);
    const float l = x - w * 0.5f, r = x + w * 0.5f;
    if (s & 0x01) bar(x, h * 0.5f, w, t, 0.f);
    if (s & 0x02) bar(r, h * 0.25f, t, h * 0.5f, 0.f);
    if (s & 0x04) bar(r, -h * 0.25f, t, h * 0.5f, 0.f);
    if (s & 0x08) bar(x, -h * 0.5f, w, t, 0.f);
    if (s & 0x10) bar(l, -h * 0.25f, t, h * 0.5f, 0.f);
    if (s & 0x20) bar(l, h * 0.25f, t, h * 0.5f, 0.f);
    if (s & 0x40) bar(x, 0.f, w, t, 0.f);
    if (c == '.') bar(x, -h * 0.5f, t * 1.5f, t * 1.5f, 0.f);
    if (c == 'x') {
      // Half a digit tall, standing on the baseline.
      const float arm = h * 0.5f * 1.414f;
      // 1.414 is about the square root of 2, so an arm turned by 45 degrees spans half a digit
      // both ways.
      bar(x, -h * 0.25f, t, arm, 45.f);
      bar(x, -h * 0.25f, t, arm, -45.f);
    }
    x += Advance(c) * 0.5f;
  }
  mesh = b.Build("text " + text_);
}
