/*
 * Turns the screen's safe area into one pixels-per-reference-unit factor for a widget tree, and
 * ties a canvas to its rectangle and to the UI system from Awake until OnDestroy. A nested canvas
 * computes no scale itself but passes the question up until a root canvas measures the screen.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/World.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

float Canvas::ScaleFactor(const Screen& screen, Vec2 reference, float match) {
  const Vec2 safe = UIRect::SafeArea(screen).size;
  if (safe.x <= 0.f || safe.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
  // Blending in log space makes match 0.5 halve the error on both axes: a screen twice as
  // wide and half as tall keeps scale 1.
  const float logWidth = std::log2(safe.x / reference.x);
  const float logHeight = std::log2(safe.y / reference.y);
  const float t = math::Clamp01(match);
  // A 1080 x 2400 safe area against 1080 x 1920 has logs 0 and 0.32, so match 0.5 gives 2^0.16,
  // about 1.118.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::scaleFactor() const {
  if (!isRoot()) {
    const UIRect* p = rect_ ? rect_->parentRect() : nullptr;
    const Canvas* above = p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
    return above ? above->scaleFactor() : 1.f;
  }
  return ScaleFactor(world().screen, referenceResolution, matchWidthOrHeight);
}

bool Canvas::isRoot() const { return !rect_ || !rect_->parentRect(); }

void Canvas::Awake() {
  rect_ = &UIRect::Of(gameObject());
  rect_->canvas_ = this;
  world().ui().Register(*this);
}

void Canvas::OnDestroy() {
  world().ui().Unregister(*this);
  if (rect_ && rect_->canvas_ == this) rect_->canvas_ = nullptr;
}
