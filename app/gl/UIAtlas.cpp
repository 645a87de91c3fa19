#include "app/gl/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

constexpr int WhiteSize = 8;
constexpr int IconTop = UIAtlas::FontRows;

struct Painter {
  std::vector<uint8_t>& rgba;
  int x0, y0;
  void Put(int x, int y, Vec4 c) {
    uint8_t* p = &rgba[(size_t(y0 + y) * UIAtlas::Size + size_t(x0 + x)) * 4];
    for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::lround(math::Clamp01(c[k]) * 255.f));
  }
};

// Coverage of a shape from its signed distance in pixels (negative inside).
float Cover(float d) { return math::Clamp01(0.5f - d); }

Vec4 Over(Vec4 under, Vec3 rgb, float a) {
  const float out = a + under.a * (1.f - a);
  if (out <= 0.f) return Vec4(0.f);
  const Vec3 c = (rgb * a + Vec3(under) * under.a * (1.f - a)) / out;
  return Vec4(c, out);
}

Vec4 PaintIcon(UIAtlas::Icon icon, float x, float y) {
  const float s = float(UIAtlas::IconSize);
  const float cx = x - s * 0.5f, cy = y - s * 0.5f;
  const float r = std::sqrt(cx * cx + cy * cy);
  const float R = s * 0.5f - 2.f;
  Vec4 c(0.f);
  switch (icon) {
    case UIAtlas::Coin:
      c = Over(c, {0.78f, 0.52f, 0.05f}, Cover(r - R));
      c = Over(c, {1.f, 0.80f, 0.16f}, Cover(r - R * 0.82f));
      c = Over(c, {1.f, 0.90f, 0.45f}, Cover(std::abs(r - R * 0.55f) - 3.f) * 0.8f);
      break;
    case UIAtlas::Gem: {
      const float d = (std::abs(cx) + std::abs(cy) * 0.8f) - R * 0.9f;
      const Vec3 face = cy < 0.f ? Vec3(0.55f, 0.95f, 1.f) : Vec3(0.15f, 0.55f, 0.95f);
      c = Over(c, {0.05f, 0.3f, 0.7f}, Cover(d));
      c = Over(c, face, Cover(d + 5.f));
      break;
    }
    case UIAtlas::Video: {
      const float hw = R * 0.95f, hh = R * 0.7f, rr = 14.f;
      const float qx = std::max(std::abs(cx) - (hw - rr), 0.f), qy = std::max(std::abs(cy) - (hh - rr), 0.f);
      c = Over(c, {0.93f, 0.25f, 0.35f}, Cover(std::sqrt(qx * qx + qy * qy) - rr));
      // Play triangle pointing right, centred.
      const float tx = cx + R * 0.12f;
      const float tri = std::max(-tx - R * 0.3f, std::abs(cy) * 1.15f + tx * 0.66f - R * 0.4f);
      c = Over(c, {1.f, 1.f, 1.f}, Cover(tri));
      break;
    }
    case UIAtlas::SoftDot: {
      const float t = math::Clamp01(1.f - r / R);
      c = Vec4(1.f, 1.f, 1.f, t * t * (3.f - 2.f * t));
      break;
    }
    case UIAtlas::Disc:
      c = Vec4(1.f, 1.f, 1.f, Cover(r - R));
      break;
    case UIAtlas::Star: {
      // Five points: the radius swings between an inner and an outer one with the angle.
      const float a = std::atan2(cy, cx) + 1.5707963f;
      const float k = std::abs(std::fmod(a * 5.f / 6.2831853f + 100.f, 1.f) - 0.5f) * 2.f;
      c = Vec4(1.f, 1.f, 1.f, Cover(r - (R * 0.42f + R * 0.58f * k * k)));
      break;
    }
    case UIAtlas::Ring:
      c = Vec4(1.f, 1.f, 1.f, Cover(std::abs(r - R * 0.78f) - R * 0.14f));
      break;
    case UIAtlas::Spark: {
      // A four-pointed glint: two thin soft bars crossed over a small glow.
      const float ax = std::abs(cx) / R, ay = std::abs(cy) / R;
      const float bars = std::max(math::Clamp01(1.f - ax) * math::Clamp01(1.f - ay * 9.f),
                                  math::Clamp01(1.f - ay) * math::Clamp01(1.f - ax * 9.f));
      const float glow = math::Clamp01(1.f - r / (R * 0.35f));
      c = Vec4(1.f, 1.f, 1.f, std::max(bars, glow * glow));
      break;
    }
    case UIAtlas::IconCount:
      break;
  }
  return c;
}

struct IconName {
  const char* name;
  UIAtlas::Icon icon;
};
constexpr IconName IconNames[] = {{"coin", UIAtlas::Coin}, {"gem", UIAtlas::Gem},   {"video", UIAtlas::Video},
                                  {"dot", UIAtlas::SoftDot}, {"disc", UIAtlas::Disc}, {"star", UIAtlas::Star},
                                  {"ring", UIAtlas::Ring},   {"spark", UIAtlas::Spark}};
static_assert(std::size(IconNames) == UIAtlas::IconCount, "every icon has a name");
static_assert(8 + UIAtlas::IconCount * UIAtlas::IconSize <= UIAtlas::Size, "the icons fit one row");

}  // namespace

bool UIAtlas::FindIcon(std::string_view name, Icon& icon) {
  for (const IconName& n : IconNames)
    if (name == n.name) {
      icon = n.icon;
      return true;
    }
  return false;
}

UIAtlas::~UIAtlas() {
  if (texture_) gl::DeleteTextures(1, &texture_);
}

bool UIAtlas::Build(const Font::Sources& fonts) {
  std::vector<uint8_t> coverage(size_t(Size) * Size, 0);
  hasFont_ = font_.Bake(fonts, coverage.data(), Size, FontRows, Size);
  std::vector<uint8_t> rgba(size_t(Size) * Size * 4, 0);
  for (size_t i = 0; i < coverage.size(); ++i) {
    rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = coverage[i];
  }
  Painter white{rgba, 0, IconTop};
  for (int y = 0; y < WhiteSize; ++y)
    for (int x = 0; x < WhiteSize; ++x) white.Put(x, y, Vec4(1.f));
  for (int i = 0; i < IconCount; ++i) {
    Painter p{rgba, WhiteSize + i * IconSize, IconTop};
    for (int y = 0; y < IconSize; ++y)
      for (int x = 0; x < IconSize; ++x) p.Put(x, y, PaintIcon(Icon(i), float(x) + 0.5f, float(y) + 0.5f));
  }
  gl::GenTextures(1, &texture_);
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Size, Size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void UIAtlas::Bind() const { gl::BindTexture(GL_TEXTURE_2D, texture_); }

Vec4 UIAtlas::IconUV(Icon icon) const {
  const float s = float(Size);
  const float x = float(WhiteSize + int(icon) * IconSize);
  return {x / s, float(IconTop) / s, (x + float(IconSize)) / s, float(IconTop + IconSize) / s};
}

Vec4 UIAtlas::WhiteUV() const {
  const float s = float(Size);
  // The centre of the patch, so linear filtering never reaches its neighbours.
  return {2.f / s, float(IconTop + 2) / s, 6.f / s, float(IconTop + 6) / s};
}
