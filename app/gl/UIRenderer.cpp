/*
 * Turns the UI draw list into quads and triangles that all sample one atlas texture. Draw updates
 * the layout, sets the blend state and opens the batch; each visible item then goes through
 * SetClip and on to DrawLabel or DrawImage, which work out corners in the rectangle's own space
 * and map them through its matrix. Geometry gathers in the batch until the scissor changes or the
 * list ends, so a flush has to come before each scissor change.
 */
#include "app/gl/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <array>

#include "app/gl/GLApi.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace {

Vec3 ToUI(const Mat4& m, float x, float y) { return Vec3(m * Vec4(x, y, 0.f, 1.f)); }

// uv of a point of `r` when the whole of `r` maps onto the uv rectangle.
Vec2 UVAt(const Rect& r, const Vec4& uv, Vec2 p) {
  // The floor on the size keeps a rectangle of no width or height from dividing by zero.
  const Vec2 t = (p - r.min) / glm::max(r.size, Vec2(1e-6f));
  // Own space runs y up while v runs down the atlas, so the bottom edge (t.y = 0) takes uv.w and
  // the top edge takes uv.y.
  return {uv.x + (uv.z - uv.x) * t.x, uv.w + (uv.y - uv.w) * t.y};
}

}  // namespace

void UIRenderer::Draw(World& world, const WindowFrame& frame) {
  UISystem& ui = world.ui();
  ui.UpdateLayout();
  const Mat4 ortho = glm::ortho(0.f, float(frame.width), 0.f, float(frame.height), -1.f, 1.f);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  atlas_.Bind();
  batch_.Begin(ortho);
  clipped_ = false;
  for (const UIDrawItem& item : ui.drawList()) {
    if (!item.graphic || !item.rect) continue;
    const Graphic& g = *item.graphic;
    Vec4 color = g.color * g.tint;
    color.a *= item.alpha;
    // Skipped before SetClip, so an invisible item never forces a flush.
    if (color.a <= 0.f) continue;
    SetClip(item, frame);
    if (const auto* text = dynamic_cast<const Text*>(&g))
      DrawLabel(*text, item.rect->rect(), item.rect->localToUI(), color);
    else if (const auto* image = dynamic_cast<const Image*>(&g))
      DrawImage(item, *image, color);
  }
  // The last quads must be drawn under their own clip before the scissor opens to the whole frame
  // again.
  batch_.Flush();
  gl::Scissor(frame.x, frame.y, frame.width, frame.height);
}

void UIRenderer::SetClip(const UIDrawItem& item, const WindowFrame& frame) {
  const bool same = item.clipped == clipped_ &&
                    (!item.clipped || (item.clip.min == clip_.min && item.clip.size == clip_.size));
  if (same) return;
  // The quads gathered so far belong to the old scissor.
  batch_.Flush();
  clipped_ = item.clipped;
  clip_ = item.clip;
  if (!clipped_) {
    gl::Scissor(frame.x, frame.y, frame.width, frame.height);
    return;
  }
  const Rect c = Rect::Intersect(item.clip, Rect{Vec2(0.f), Vec2(float(frame.width), float(frame.height))});
  // Rounded outwards so partly covered pixels stay: a clip from 10.4 to 20.2 becomes 10 to 21, 11
  // pixels wide. The size is held at zero or more because GL rejects a negative one.
  const int x0 = int(std::floor(c.min.x)), y0 = int(std::floor(c.min.y));
  const int x1 = int(std::ceil(c.max().x)), y1 = int(std::ceil(c.max().y));
  gl::Scissor(frame.x + x0, frame.y + y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void UIRenderer::DrawImage(const UIDrawItem& item, const Image& image, const Vec4& color) {
  const Mat4& m = item.rect->localToUI();
  Vec4 uv = atlas_.WhiteUV();
  UIAtlas::Icon icon;
  const bool sprite = !image.sprite.empty() && UIAtlas::FindIcon(image.sprite, icon);
  if (sprite) {
    uv = atlas_.IconUV(icon);
  } else if (!image.sprite.empty() && std::find(reported_.begin(), reported_.end(), image.sprite) == reported_.end()) {
    reported_.push_back(image.sprite);
    Log::Warning("no sprite named %s; drawn as a plain rectangle", image.sprite.c_str());
  }
  Rect whole = item.rect->rect();
  if (sprite && image.preserveAspect) {
    // Atlas icons are square.
    const float side = std::min(whole.size.x, whole.size.y);
    // Centres the square: in a 200 by 100 box the side is 100 and the left edge moves in by 50.
    whole.min += (whole.size - Vec2(side)) * 0.5f;
    whole.size = Vec2(side);
  }
  if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
    const float amount = math::Clamp01(image.fillAmount);
    if (amount <= 0.f) return;
    // A fan from the centre to the rectangle's edge, starting at the origin side and
    // sweeping clockwise or not; segments of at most 5 degrees follow the corners closely.
    const Vec2 c = whole.center(), half = whole.size * 0.5f;
    // With y up, origins 0 to 3 start at the bottom, right, top and left; other values are clamped
    // to these.
    const float start = std::array<float, 4>{-90.f, 0.f, 90.f, 180.f}[size_t(std::clamp(image.fillOrigin, 0, 3))] * math::Deg2Rad;
    const float sweep = amount * 2.f * float(M_PI) * (image.fillClockwise ? -1.f : 1.f);
    const int segments = std::max(1, int(std::ceil(amount * 72.f)));
    auto edge = [&](float a) {
      const Vec2 d(std::cos(a), std::sin(a));
      // The ray leaves the box at the nearer of its vertical and horizontal sides. With halves of
      // 100 and 50 at 45 degrees, t is about 70.7 and the point lies (50, 50) from the centre. A
      // ray parallel to a side gets a huge distance there, so the other side decides.
      const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f,
                               std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f);
      return c + d * t;
    };
    const Vec3 centre = ToUI(m, c.x, c.y);
    const Vec2 cuv = UVAt(whole, uv, c);
    Vec2 prev = edge(start);
    for (int s = 1; s <= segments; ++s) {
      const Vec2 next = edge(start + sweep * float(s) / float(segments));
      // Swapping the ends keeps the triangles counter-clockwise in own space for either sweep.
      const Vec2 a = image.fillClockwise ? next : prev, b = image.fillClockwise ? prev : next;
      const Vec3 corners[3] = {centre, ToUI(m, a.x, a.y), ToUI(m, b.x, b.y)};
      const Vec2 uvs[3] = {cuv, UVAt(whole, uv, a), UVAt(whole, uv, b)};
      batch_.Triangle(corners, uvs, color);
      prev = next;
    }
    return;
  }
  Rect r = whole;
  Vec4 shownUV = uv;
  if (image.type == ImageType::Filled) {
    r = image.FilledRect();
    if (sprite && image.preserveAspect) r = Rect::Intersect(r, whole);
    // Measured against the whole rectangle, so a partial fill uncovers part of the sprite instead
    // of squeezing all of it in.
    const Vec2 lo = UVAt(whole, uv, r.min), hi = UVAt(whole, uv, r.max());
    shownUV = {lo.x, hi.y, hi.x, lo.y};
  }
  if (r.size.x <= 0.f || r.size.y <= 0.f) return;
  batch_.Quad(ToUI(m, r.min.x, r.min.y), ToUI(m, r.max().x, r.min.y), ToUI(m, r.max().x, r.max().y),
              ToUI(m, r.min.x, r.max().y), shownUV, color);
}

void UIRenderer::DrawLabel(const Text& text, const Rect& rect, const Mat4& m, const Vec4& color) {
  if (!atlas_.hasFont()) return;
  layout_.Layout(text, rect, atlas_.font());
  for (const PlacedGlyph& p : layout_.glyphs()) {
    // A run's own colour replaces the text's but still takes its tint and fades with the item.
    Vec4 c = p.runColor ? Vec4(Vec3(p.color) * Vec3(text.tint), p.color.a * color.a) : color;
    float x0, y0, x1, y1;
    Vec4 uv;
    if (p.codepoint == 0) {
      UIAtlas::Icon icon = UIAtlas::Coin;
      if (p.sprite < 0 || size_t(p.sprite) >= text.sprites.size()) continue;
      const TextSprite& sprite = text.sprites[size_t(p.sprite)];
      if (!UIAtlas::FindIcon(sprite.name, icon)) continue;
      uv = atlas_.IconUV(icon);
      // Icons keep their sprite's colour and take only the fade from the label.
      c = Vec4(Vec3(sprite.color), sprite.color.a * color.a);
      // Centres the icon in its advance: at size 50 the advance is 70, leaving 10 on each side.
      x0 = p.x + p.size * (TextLayout::IconAdvance - 1.f) * 0.5f;
      x1 = x0 + p.size;
      y0 = p.baseline - p.size * TextLayout::IconDrop;
      y1 = y0 + p.size;
    } else {
      if (p.codepoint == ' ') continue;
      const Glyph& g = atlas_.font().Find(p.codepoint);
      const float k = p.size / Font::BakedSize;
      uv = {g.u0, g.v0, g.u1, g.v1};
      x0 = p.x + g.x0 * k;
      x1 = p.x + g.x1 * k;
      // Glyph offsets run y down from the baseline; own space runs y up.
      y0 = p.baseline - g.y1 * k;
      y1 = p.baseline - g.y0 * k;
    }
    batch_.Quad(ToUI(m, x0, y0), ToUI(m, x1, y0), ToUI(m, x1, y1), ToUI(m, x0, y1), uv, c);
  }
}
