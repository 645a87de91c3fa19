#include "app/gl/UIAtlas.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "scene/FlagColors.h"

namespace {

// The patch takes the left 8 columns at the top of the first icon row, which is why icon columns
// start at x = 8.
constexpr int WhiteSize = 8;
constexpr int IconTop = UIAtlas::FontRows;

// Writes into a cell whose top-left pixel is (x0, y0). Put replaces the texel without blending and
// checks no bounds, so callers must stay inside their cell.
struct Painter {
  std::vector<uint8_t>& rgba;
  int x0, y0;
  void Put(int x, int y, Vec4 c) {
    uint8_t* p = &rgba[(size_t(y0 + y) * UIAtlas::Size + size_t(x0 + x)) * 4];
    // Clamping first keeps the rounded value within 0 to 255; 0.5 becomes 127.5 and rounds to 128.
    for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::lround(math::Clamp01(c[k]) * 255.f));
  }
};

// Coverage of a shape from its signed distance in pixels (negative inside).
float Cover(float d) { return math::Clamp01(0.5f - d); }

// Source-over with straight alpha, which is what the renderer's blend function expects. White at
// alpha 0.5 over black at 0.5 gives alpha 0.75 and grey 0.5 / 0.75 = 0.67.
Vec4 Over(Vec4 under, Vec3 rgb, float a) {
  const float out = a + under.a * (1.f - a);
  // Both layers clear: dividing by `out` below would give NaN.
  if (out <= 0.f) return Vec4(0.f);
  const Vec3 c = (rgb * a + Vec3(under) * under.a * (1.f - a)) / out;
  return Vec4(c, out);
}

// Signed distances in pixels (negative inside) of the shapes the pictograms are built from.
float BoxDist(float x, float y, float hw, float hh, float round = 0.f) {
  // hw and hh are half sizes. The box is shrunk by the corner radius here and grown back by it at
  // the end, which rounds the corners without changing the outer size.
  const float qx = std::abs(x) - hw + round, qy = std::abs(y) - hh + round;
  // The root is the distance outside, the min term the depth inside. At the centre of a box with
  // half sizes 10 and 5 the root is 0 and the result -5.
  return std::sqrt(std::max(qx, 0.f) * std::max(qx, 0.f) + std::max(qy, 0.f) * std::max(qy, 0.f)) +
         std::min(std::max(qx, qy), 0.f) - round;
}
// Clamping t to the segment's ends gives the stroke round caps. a and b must differ, or the
// division is 0 / 0.
float SegmentDist(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 ab = b - a, ap = p - a;
  const float t = math::Clamp01((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y));
  const Vec2 d = ap - ab * t;
  return std::sqrt(d.x * d.x + d.y * d.y) - halfWidth;
}
// A convex polygon given clockwise on screen (y down): the largest distance past an edge.
template <size_t N>
float PolygonDist(Vec2 p, const Vec2 (&v)[N]) {
  float d = -1e9f;
  for (size_t i = 0; i < N; ++i) {
    const Vec2 a = v[i], e = v[(i + 1) % N] - a;
    const float len = std::sqrt(e.x * e.x + e.y * e.y);
    // The cross product is negative on the inner side of an edge only for clockwise points; the
    // other winding would turn the shape inside out. Beyond a corner the result is less than the
    // true distance, so a rim around a polygon keeps pointed corners.
    d = std::max(d, ((p.x - a.x) * e.y - (p.y - a.y) * e.x) / len);
  }
  return d;
}
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// The pictograms are white with a dark rim, so an image's colour tints the face and the rim
// keeps the shape readable on any background.
Vec4 Pictogram(float d, float shade = 1.f) {
  // The rim reaches 5 pixels past the shape, so a shape needs that much room in its cell.
  Vec4 c = Over(Vec4(0.f), {0.08f, 0.09f, 0.14f}, Cover(d - 5.f) * 0.9f);
  return Over(c, Vec3(shade), Cover(d));
}
// A hole or mark on a pictogram's face, drawn in its rim colour.
Vec4 Mark(Vec4 c, float d) { return Over(c, {0.08f, 0.09f, 0.14f}, Cover(d) * c.a); }

// The pictogram of a screen icon at (x, y) from its centre, R its radius.
float PictogramDist(UIAtlas::Icon icon, float x, float y, float R) {
  // y runs down, so negative y is the upper half. Taking the min of distances joins shapes; the
  // max with a negated distance cuts a hole.
  const Vec2 p(x, y);
  switch (icon) {
    case UIAtlas::Gear: {
      // Eight teeth: the rim swings between two radii with the angle, softened into trapezoids.
      const float a = std::atan2(y, x);
      // Clamping flattens the cosine: where it is above 0.3125 the radius is a tooth's 0.88 R,
      // below -0.3125 a gap's 0.64 R, with a slope between.
      const float wave = math::Clamp01(std::cos(a * 8.f) * 1.6f + 0.5f);
      return std::max(Length(x, y) - (R * 0.64f + R * 0.24f * wave), R * 0.26f - Length(x, y));
    }
    case UIAtlas::Shirt: {
      const float body = BoxDist(x, y - R * 0.2f, R * 0.5f, R * 0.62f, 6.f);
      const Vec2 left[] = {{-R * 0.5f, -R * 0.58f}, {-R * 0.2f, -R * 0.58f}, {-R * 0.5f, R * 0.0f},
                           {-R * 0.92f, -R * 0.2f}};
      // The left sleeve mirrored. Mirroring reverses the winding, so the points are listed in
      // another order to stay clockwise for PolygonDist.
      const Vec2 right[] = {{R * 0.2f, -R * 0.58f}, {R * 0.5f, -R * 0.58f}, {R * 0.92f, -R * 0.2f},
                            {R * 0.5f, R * 0.0f}};
      const float shoulders = std::min(PolygonDist(p, left), PolygonDist(p, right));
      // Positive inside the neck circle, so the max below removes it from the shirt.
      const float neck = R * 0.24f - Length(x, y + R * 0.6f);
      return std::max(std::min(body, shoulders), neck);
    }
    case UIAtlas::Bag: {
      const float body = BoxDist(x, y - R * 0.3f, R * 0.72f, R * 0.58f, 10.f);
      // Half a ring. It is cut at -0.2 R, below the body's top edge at -0.28 R, so the cut ends
      // are hidden in the body.
      const float handle = y < -R * 0.2f ? std::abs(Length(x, y + R * 0.2f) - R * 0.4f) - R * 0.11f : 1e9f;
      return std::min(body, handle);
    }
    case UIAtlas::ArrowUp: {
      const Vec2 head[] = {{0.f, -R * 0.9f}, {R * 0.8f, -R * 0.05f}, {-R * 0.8f, -R * 0.05f}};
      // The shaft starts at -0.08 R, slightly above the head's base at -0.05 R; the overlap avoids
      // a seam.
      return std::min(PolygonDist(p, head), BoxDist(x, y - R * 0.42f, R * 0.3f, R * 0.5f));
    }
    case UIAtlas::Play: {
      const Vec2 tri[] = {{-R * 0.55f, -R * 0.8f}, {R * 0.85f, 0.f}, {-R * 0.55f, R * 0.8f}};
      return PolygonDist(p, tri);
    }
    case UIAtlas::Key: {
      const float ring = std::abs(Length(x + R * 0.45f, y) - R * 0.3f) - R * 0.14f;
      const float shaft = BoxDist(x - R * 0.4f, y, R * 0.5f, R * 0.12f);
      const float teeth = std::min(BoxDist(x - R * 0.62f, y - R * 0.22f, R * 0.08f, R * 0.16f),
                                   BoxDist(x - R * 0.84f, y - R * 0.26f, R * 0.08f, R * 0.2f));
      return std::min({ring, shaft, teeth});
    }
    case UIAtlas::Heart: {
      const float lobes = std::min(Length(x + R * 0.4f, y + R * 0.28f), Length(x - R * 0.4f, y + R * 0.28f)) - R * 0.44f;
      const Vec2 tip[] = {{-R * 0.8f, -R * 0.12f}, {R * 0.8f, -R * 0.12f}, {0.f, R * 0.85f}};
      return std::min(lobes, PolygonDist(p, tip));
    }
    case UIAtlas::Lock: {
      const float body = BoxDist(x, y - R * 0.38f, R * 0.66f, R * 0.5f, 8.f);
      // The shackle's arch; its feet sink into the body.
      const float shackle = y < -R * 0.1f ? std::abs(Length(x, y + R * 0.1f) - R * 0.42f) - R * 0.12f : 1e9f;
      return std::min(body, shackle);
    }
    case UIAtlas::Close:
      return std::min(SegmentDist(p, {-R * 0.62f, -R * 0.62f}, {R * 0.62f, R * 0.62f}, R * 0.17f),
                      SegmentDist(p, {-R * 0.62f, R * 0.62f}, {R * 0.62f, -R * 0.62f}, R * 0.17f));
    case UIAtlas::Check:
      return std::min(SegmentDist(p, {-R * 0.66f, R * 0.02f}, {-R * 0.18f, R * 0.5f}, R * 0.16f),
                      SegmentDist(p, {-R * 0.18f, R * 0.5f}, {R * 0.7f, -R * 0.52f}, R * 0.16f));
    default:
      // Far outside any shape, so Cover gives 0 and the pixel stays clear.
      return 1e9f;
  }
}

// A wooden chest, wider than tall, filling the cell: a rounded lid over the body, two gold
// bands and a gold lock plate with its keyhole. Open, the lid stands up behind a dark mouth and
// the front is left clear for what the chest held.
Vec4 PaintChest(bool open, float cx, float cy, float R) {
  const Vec3 rim(0.08f, 0.09f, 0.14f), wood(0.62f, 0.36f, 0.14f), lid(0.74f, 0.46f, 0.2f), gold(1.f, 0.8f, 0.2f);
  const auto part = [&](Vec4 c, float d, Vec3 face) { return Over(Over(c, rim, Cover(d - 4.f) * 0.95f), face, Cover(d)); };
  const float bodyTop = open ? -R * 0.05f : -R * 0.12f;
  const float body = BoxDist(cx, cy - (bodyTop + R * 0.9f) * 0.5f, R * 0.94f, (R * 0.9f - bodyTop) * 0.5f, 5.f);
  Vec4 c(0.f);
  if (open) {
    // The lid's inside, tipped back above the body.
    c = part(c, BoxDist(cx, cy + R * 0.5f, R * 0.9f, R * 0.4f, 12.f), {0.42f, 0.24f, 0.09f});
    c = part(c, body, wood);
    c = Over(c, {0.16f, 0.08f, 0.03f}, Cover(BoxDist(cx, cy - bodyTop - R * 0.1f, R * 0.82f, R * 0.1f)));
  } else {
    c = part(c, BoxDist(cx, cy + R * 0.42f, R * 0.94f, R * 0.32f, 18.f), lid);
    c = part(c, body, wood);
    c = Over(c, rim, Cover(std::abs(cy - bodyTop) - 2.f));
  }
  const float top = open ? bodyTop + R * 0.2f : -R * 0.74f;
  for (float side : {-1.f, 1.f})
    c = Over(c, gold, Cover(BoxDist(cx - side * R * 0.6f, cy - (top + R * 0.9f) * 0.5f, R * 0.09f, (R * 0.9f - top) * 0.5f)) * c.a);
  if (open) return c;
  c = part(c, BoxDist(cx, cy - bodyTop, R * 0.2f, R * 0.24f, 4.f), gold);
  return Mark(c, std::min(Length(cx, cy - bodyTop + R * 0.05f) - R * 0.06f, BoxDist(cx, cy - bodyTop - R * 0.07f, R * 0.025f, R * 0.08f)));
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
    case UIAtlas::Shirt:
      // A stripe across the chest, a shade darker so a tint shows it.
      c = Pictogram(PictogramDist(icon, cx, cy, R * 0.92f));
      if (std::abs(cy - R * 0.15f) < R * 0.1f) c = Over(c, Vec3(0.72f), c.a * 0.9f);
      break;
    case UIAtlas::Lock:
      c = Mark(Pictogram(PictogramDist(icon, cx, cy, R * 0.92f)),
               std::min(Length(cx, cy - R * 0.3f) - R * 0.13f, BoxDist(cx, cy - R * 0.5f, R * 0.05f, R * 0.18f)));
      break;
    case UIAtlas::Ball: {
      // A football lying on its side: brown leather, a white seam along it and its laces.
      const float e = Length(cx / 1.0f, cy / 0.62f) - R * 0.9f;
      c = Over(c, {0.08f, 0.09f, 0.14f}, Cover(e - 4.f) * 0.9f);
      c = Over(c, {0.6f, 0.3f, 0.13f}, Cover(e));
      c = Over(c, Vec3(1.f), Cover(BoxDist(cx, cy, R * 0.42f, R * 0.035f)) * c.a);
      for (int k = -3; k <= 3; ++k)
        c = Over(c, Vec3(1.f), Cover(BoxDist(cx - float(k) * R * 0.12f, cy, R * 0.025f, R * 0.12f)) * c.a);
      break;
    }
    case UIAtlas::Chest:
    case UIAtlas::ChestOpen:
      c = PaintChest(icon == UIAtlas::ChestOpen, cx, cy, R);
      break;
    case UIAtlas::Gear:
    case UIAtlas::Bag:
    case UIAtlas::ArrowUp:
    case UIAtlas::Play:
    case UIAtlas::Key:
    case UIAtlas::Heart:
    case UIAtlas::Close:
    case UIAtlas::Check:
      c = Pictogram(PictogramDist(icon, cx, cy, R * 0.92f));
      break;
    default: {
      // A flag fills its cell (an image stretches it to its box) inside a thin dark edge.
      const int country = int(icon) - int(UIAtlas::Flag0);
      if (country < 0 || country >= SeasonCountryCount) break;
      const bool edge = x < 3.f || y < 3.f || x > s - 3.f || y > s - 3.f;
      // The menu shows the cell on a 3:2 box, so the shapes are painted for that shape.
      const unsigned rgb = FlagColorAt(country, x / s, y / s);
      c = edge ? Vec4(0.08f, 0.09f, 0.14f, 1.f)
               : Vec4(float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f, float(rgb & 0xff) / 255.f, 1.f);
      break;
    }
  }
  return c;
}

struct IconName {
  const char* name;
  UIAtlas::Icon icon;
};
constexpr IconName IconNames[] = {
    {"coin", UIAtlas::Coin},   {"gem", UIAtlas::Gem},      {"video", UIAtlas::Video},       {"dot", UIAtlas::SoftDot},
    {"disc", UIAtlas::Disc},   {"star", UIAtlas::Star},    {"ring", UIAtlas::Ring},         {"spark", UIAtlas::Spark},
    {"gear", UIAtlas::Gear},   {"shirt", UIAtlas::Shirt},  {"bag", UIAtlas::Bag},           {"arrow_up", UIAtlas::ArrowUp},
    {"play", UIAtlas::Play},   {"key", UIAtlas::Key},      {"heart", UIAtlas::Heart},       {"lock", UIAtlas::Lock},
    {"close", UIAtlas::Close}, {"check", UIAtlas::Check},    {"ball", UIAtlas::Ball},
    {"chest", UIAtlas::Chest}, {"chest_open", UIAtlas::ChestOpen}};
static_assert(std::size(IconNames) == UIAtlas::Flag0, "every icon but the flags has a name");
static_assert(UIAtlas::IconCount - UIAtlas::Flag0 == SeasonCountryCount, "a flag per country");
// 8 + 16 * 120 = 1928 of 2048 columns.
static_assert(WhiteSize + UIAtlas::IconsPerRow * UIAtlas::IconSize <= UIAtlas::Size, "a row of icons fits");
static_assert(UIAtlas::IconSize <= UIAtlas::IconRowHeight, "icons fit their row");
// 31 icons take two rows, so the height is 1664 + 2 * 128 = 1920. A third row would just fit.
static_assert(UIAtlas::Height <= 2048, "every GL ES 3.0 device takes the texture");

// Top-left pixel of an icon's cell.
int IconX(int icon) { return WhiteSize + (icon % UIAtlas::IconsPerRow) * UIAtlas::IconSize; }
// Flag0 is 19, so it sits in column 3 of row 1, at x = 368 and y = 1792.
int IconY(int icon) { return IconTop + (icon / UIAtlas::IconsPerRow) * UIAtlas::IconRowHeight; }

}  // namespace

// Matches the whole name, case included. `icon` is left untouched when the result is false.
bool UIAtlas::FindIcon(std::string_view name, Icon& icon) {
  for (const IconName& n : IconNames)
    if (name == n.name) {
      icon = n.icon;
      return true;
    }
  constexpr std::string_view Flag = "flag_";
  // A name shorter than the prefix fails here too, so the substr in the loop cannot start past its
  // end.
  if (name.substr(0, Flag.size()) != Flag) return false;
  for (int c = 0; c < SeasonCountryCount; ++c)
    if (name.substr(Flag.size()) == kFlags[c].name) {
      // The flag's place in kFlags is its offset from Flag0, the same relation PaintIcon uses to
      // pick the stripes.
      icon = Icon(Flag0 + c);
      return true;
    }
  return false;
}

UIAtlas::~UIAtlas() {
  if (texture_) gl::DeleteTextures(1, &texture_);
}

// The result is true with or without a font; hasFont() tells whether texts can be drawn.
bool UIAtlas::Build(const Font::Sources& fonts) {
  std::vector<uint8_t> coverage(size_t(Size) * Height, 0);
  hasFont_ = font_.Bake(fonts, coverage.data(), Size, FontRows, Height);
  std::vector<uint8_t> rgba(size_t(Size) * Height * 4, 0);
  for (size_t i = 0; i < coverage.size(); ++i) {
    // Colour is white even where coverage is 0, so linear filtering at a glyph's border blends
    // only alpha and brings in no dark fringe.
    rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = coverage[i];
  }
  // Has to follow the loop above, which writes every texel of the bitmap.
  Painter white{rgba, 0, IconTop};
  for (int y = 0; y < WhiteSize; ++y)
    for (int x = 0; x < WhiteSize; ++x) white.Put(x, y, Vec4(1.f));
  for (int i = 0; i < IconCount; ++i) {
    Painter p{rgba, IconX(i), IconY(i)};
    // Adding 0.5 samples pixel centres, which makes the painting symmetric about the cell's middle
    // at 60.
    for (int y = 0; y < IconSize; ++y)
      for (int x = 0; x < IconSize; ++x) p.Put(x, y, PaintIcon(Icon(i), float(x) + 0.5f, float(y) + 0.5f));
  }
  gl::GenTextures(1, &texture_);
  gl::BindTexture(GL_TEXTURE_2D, texture_);
  // This is context state, so later uploads also see an alignment of 1.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Size, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The default minifying filter reads mipmaps. None are uploaded, so without this the texture
  // would be incomplete.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void UIAtlas::Bind() const { gl::BindTexture(GL_TEXTURE_2D, texture_); }

// Bitmap row 0 is uploaded first and lies at v = 0, so v0 is the icon's top edge. Coin spans x 8
// to 128 and y 1664 to 1784, giving u 0.0039 to 0.0625 and v 0.867 to 0.929.
Vec4 UIAtlas::IconUV(Icon icon) const {
  const float w = float(Size), h = float(Height);
  const float x = float(IconX(int(icon))), y = float(IconY(int(icon)));
  return {x / w, y / h, (x + float(IconSize)) / w, (y + float(IconSize)) / h};
}

Vec4 UIAtlas::WhiteUV() const {
  const float w = float(Size), h = float(Height);
  // The centre of the patch, so linear filtering never reaches its neighbours.
  return {2.f / w, float(IconTop + 2) / h, 6.f / w, float(IconTop + 6) / h};
}
