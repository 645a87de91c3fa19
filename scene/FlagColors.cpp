#include "scene/FlagColors.h"

#include <cmath>
#include <numbers>

namespace {

constexpr unsigned FlagWhite = 0xffffff;

// Even-odd test of a closed polygon.
template <int N>
bool Inside(const float (&pts)[N][2], float x, float y) {
  bool in = false;
  for (int i = 0, j = N - 1; i < N; j = i++) {
    const float xi = pts[i][0], yi = pts[i][1], xj = pts[j][0], yj = pts[j][1];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

// A five-pointed star of outer radius r around the origin (x right, y up).
bool Star(float x, float y, float r) {
  const float d = std::sqrt(x * x + y * y);
  if (d > r) return false;
  const float a = std::atan2(x, y);  // 0 at the top point
  const float sector = 2.f * std::numbers::pi_v<float> / 5.f;
  const float t = std::fabs(std::remainder(a, sector)) / (sector * 0.5f);  // 0 at a point, 1 between
  return d <= r * (1.f - 0.62f * t);
}

// A maple leaf about 1 across around the origin (x right, y up), stem down.
bool MapleLeaf(float x, float y) {
  static constexpr float Leaf[][2] = {
      {0.f, 0.5f},     {0.09f, 0.32f},  {0.2f, 0.38f},   {0.17f, 0.1f},  {0.35f, 0.28f},  {0.4f, 0.2f},
      {0.5f, 0.23f},   {0.44f, 0.02f},  {0.5f, -0.03f},  {0.25f, -0.2f}, {0.29f, -0.28f}, {0.03f, -0.25f},
      {0.03f, -0.48f}, {-0.03f, -0.48f}, {-0.03f, -0.25f}, {-0.29f, -0.28f}, {-0.25f, -0.2f}, {-0.5f, -0.03f},
      {-0.44f, 0.02f}, {-0.5f, 0.23f},  {-0.4f, 0.2f},   {-0.35f, 0.28f}, {-0.17f, 0.1f}, {-0.2f, 0.38f},
      {-0.09f, 0.32f}};
  return Inside(Leaf, x, y);
}

// A Nordic cross: the upright's middle cx in from the hoist, the bar's at half height, half
// widths in flag heights; the upright stands nearer the hoist.
constexpr float FlagNordicX = 0.56f;
bool Cross(float x, float y, float cx, float half) { return std::fabs(x - cx) < half || std::fabs(y - 0.5f) < half; }

unsigned Stripes(const FlagColors& f, float v) {
  const int i = v < 1.f / 3.f ? 0 : v < 2.f / 3.f ? 1 : 2;
  return f.stripes[i];
}

}  // namespace

unsigned FlagColorAt(int country, float u, float v, float aspect) {
  if (country < 0 || country >= SeasonCountryCount) return 0;
  const FlagColors& f = kFlags[country];
  // x across in flag heights, y down in flag heights.
  const float x = u * aspect, y = v;
  switch (SeasonCountry(country)) {
    case SeasonCountry::us: {
      // Thirteen stripes, a blue canton over the top seven with rows of white stars.
      if (u < 0.4f && v < 7.f / 13.f) {
        const float cw = 0.4f * aspect, ch = 7.f / 13.f;
        const float sx = std::fmod(x / cw * 5.f, 1.f) - 0.5f, sy = std::fmod(y / ch * 4.f, 1.f) - 0.5f;
        return Star(sx * cw / 5.f, -sy * ch / 4.f, 0.055f) ? FlagWhite : f.stripes[2];
      }
      return int(v * 13.f) % 2 == 0 ? f.stripes[0] : FlagWhite;
    }
    case SeasonCountry::canada: {
      // Red, a white square in the middle half, a red maple leaf on it.
      if (u < 0.25f || u > 0.75f) return f.stripes[0];
      return MapleLeaf((u - 0.5f) * aspect / 0.8f, (0.5f - v) / 0.8f) ? f.stripes[0] : FlagWhite;
    }
    case SeasonCountry::finland:
      return Cross(x, y, FlagNordicX, 0.14f) ? 0x003580 : FlagWhite;
    case SeasonCountry::egypt: {
      // A gold eagle's silhouette in the white band: a disc over a shield.
      const float ex = x - aspect * 0.5f, ey = y - 0.5f;
      if (ex * ex + ey * ey < 0.11f * 0.11f) return 0xc09300;
      return Stripes(f, v);
    }
    case SeasonCountry::belarus: {
      // The ornament at the hoist: a white band with red diamonds.
      if (x < 0.2f) {
        const float dx = std::fabs(x - 0.1f), dy = std::fabs(std::fmod(y * 6.f, 1.f) - 0.5f) / 6.f;
        return dx + dy < 0.075f ? f.stripes[0] : FlagWhite;
      }
      return v < 2.f / 3.f ? f.stripes[0] : f.stripes[2];
    }
    case SeasonCountry::florida: {
      // A red saltire, the seal at its middle.
      const float cx = x - aspect * 0.5f, cy = y - 0.5f;
      if (cx * cx + cy * cy < 0.14f * 0.14f) return 0x2c5f9e;
      const float d1 = std::fabs(u - v), d2 = std::fabs(u - (1.f - v));
      return d1 < 0.09f || d2 < 0.09f ? 0xbf0a30 : FlagWhite;
    }
    case SeasonCountry::arizona: {
      // Thirteen red and gold rays over the top half, blue below, the copper star between.
      const float cx = x - aspect * 0.5f, cy = 0.5f - y;
      if (Star(cx, cy, 0.26f)) return 0xce5c17;
      if (y > 0.5f) return f.stripes[2];
      const float a = std::atan2(cy, cx) / std::numbers::pi_v<float>;  // 0..1 from right to left
      return int(a * 13.f) % 2 == 0 ? f.stripes[1] : 0xbf0a30;
    }
    case SeasonCountry::iceland:
      if (Cross(x, y, FlagNordicX, 0.08f)) return 0xdc1e35;
      return Cross(x, y, FlagNordicX, 0.15f) ? FlagWhite : f.stripes[0];
    case SeasonCountry::japan: {
      const float cx = x - aspect * 0.5f, cy = y - 0.5f;
      return cx * cx + cy * cy < 0.3f * 0.3f ? 0xbc002d : FlagWhite;
    }
    case SeasonCountry::norway:
      if (Cross(x, y, FlagNordicX, 0.08f)) return 0x00205b;
      return Cross(x, y, FlagNordicX, 0.15f) ? FlagWhite : f.stripes[0];
    default:
      return Stripes(f, v);
  }
}
