/*
 * Moves the content by drag, inertia or a requested normalised position. A drag records its
 * starting point, and OnDrag places the content relative to that; once released, LateUpdate
 * carries it on with the velocity measured during the drag. These paths rest on Bounds, which lays
 * out both rectangles, and on Offset, which tells how far the content has left an edge. Listeners
 * hear of a move only after the content is laid out again.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/World.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

namespace {

// How far content dragged past an edge by `over` actually goes: less and less, never more
// than the view.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0.f) return 0.f;
  // The factor climbs from 0 towards 1 as the overshoot grows, and the sign of the overshoot is
  // put back at the end.
  return (1.f - 1.f / (std::abs(over) * 0.55f / viewSize + 1.f)) * viewSize * (over < 0.f ? -1.f : 1.f);
}

}  // namespace

UIRect& ScrollView::View() const { return viewport ? *viewport : UIRect::Of(gameObject()); }

void ScrollView::Bounds(Rect& view, Rect& bounds) const {
  UIRect& v = View();
  v.ForceUpdate();
  view = v.rect();
  content->ForceUpdate();
  // The content's corners in the viewport's space (it is a direct, unrotated child).
  const Transform& t = content->transform();
  const Vec2 scale(t.localScale());
  const Vec2 origin(t.localPosition());
  bounds = Rect{origin + content->rect().min * scale, content->rect().size * scale};
  // Content smaller than the view behaves as if it filled it, around its pivot.
  for (int a = 0; a < 2; ++a) {
    const float extra = view.size[a] - bounds.size[a];
    if (extra > 0.f) {
      // Content 200 high with pivot 1 in a view of 500 has min lowered by 300, so its top edge
      // stays put.
      bounds.min[a] -= extra * content->pivot[a];
      bounds.size[a] = view.size[a];
    }
  }
}

// The correction that brings the content, once moved by delta, back to the edge; zero on axes that
// do not scroll. With a view of 0..500 and content at -300..500, a delta of -40 leaves the top at
// 460 and returns 40.
Vec2 ScrollView::Offset(Vec2 delta) const {
  Vec2 offset(0.f);
  if (movementType == MovementType::Unrestricted || !content) return offset;
  Rect view, b;
  Bounds(view, b);
  const bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    const float lo = b.min[a] + delta[a], hi = b.max()[a] + delta[a];
    if (a == 0) {
      if (lo > view.min[a]) offset[a] = view.min[a] - lo;
      else if (hi < view.max()[a]) offset[a] = view.max()[a] - hi;
    } else {
      // Vertical lists are read from the top: the top edge wins when both are off.
      if (hi < view.max()[a]) offset[a] = view.max()[a] - hi;
      else if (lo > view.min[a]) offset[a] = view.min[a] - lo;
    }
  }
  return offset;
}

void ScrollView::SetContentPosition(Vec2 p) {
  if (!horizontal) p.x = content->anchoredPosition.x;
  if (!vertical) p.y = content->anchoredPosition.y;
  if (p == content->anchoredPosition) return;
  content->anchoredPosition = p;
  content->ForceUpdate();
  onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollView::normalizedPosition() const {
  Vec2 n(0.f);
  if (!content) return n;
  Rect view, b;
  Bounds(view, b);
  for (int a = 0; a < 2; ++a) {
    const float hidden = b.size[a] - view.size[a];
    // Content of 800 in a view of 500 hides 300; with its min at -300 the result is 1, the top.
    // When nothing is hidden the division is avoided and the answer is 0 or 1.
    n[a] = hidden > 0.f ? (view.min[a] - b.min[a]) / hidden : (view.min[a] > b.min[a] + 1e-3f ? 1.f : 0.f);
  }
  return n;
}

void ScrollView::SetAxis(int a, float v) {
  if (!content) return;
  Rect view, b;
  Bounds(view, b);
  const float hidden = b.size[a] - view.size[a];
  const float wantedMin = view.min[a] - v * hidden;
  Vec2 p = content->anchoredPosition;
  // Moving the anchored position moves the bounds by the same amount, so the gap between wanted
  // and current min is the step to add.
  p[a] += wantedMin - b.min[a];
  if (std::abs(p[a] - content->anchoredPosition[a]) < 0.01f) return;
  content->anchoredPosition = p;
  content->ForceUpdate();
  // Leftover inertia would carry the content away from the position just set.
  velocity[a] = 0.f;
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
  SetAxis(0, p.x);
  SetAxis(1, p.y);
}

bool ScrollView::ViewPoint(Vec2 ui, Vec2& local) const { return View().UIToLocal(ui, local); }

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  if (!content || !isActiveAndEnabled()) return;
  // From where the finger went down, so the content keeps under it through the threshold.
  if (!ViewPoint(e.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition;
  velocity = Vec2(0.f);
  dragging_ = true;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !content) return;
  Vec2 local;
  if (!ViewPoint(e.position, local)) return;
  // Measured from the start of the drag instead of summing deltas, so corrections at an edge do
  // not build up and the content meets the finger again on the way back.
  Vec2 p = contentStart_ + (local - pointerStart_);
  const Vec2 offset = Offset(p - content->anchoredPosition);
  p += offset;
  // The offset has put the content on the edge; this lets part of the overshoot back in. Dragged
  // 100 too far in a view of 500, it ends about 49.5 past the edge.
  if (movementType == MovementType::Elastic) {
    const Vec2 viewSize = View().rect().size;
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.f) p[a] -= RubberDelta(offset[a], viewSize[a]);
  }
  SetContentPosition(p);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::LateUpdate() {
  if (!content) return;
  const float dt = world().time.unscaledDeltaTime;
  // A zero step would divide by zero in the velocity below.
  if (dt <= 0.f) return;
  const Vec2 offset = Offset(Vec2(0.f));
  if (!dragging_ && (offset != Vec2(0.f) || velocity != Vec2(0.f))) {
    Vec2 p = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0.f) {
        float v = velocity[a];
        // The target is the edge itself, approached from the current velocity so a fling turns
        // back smoothly.
        p[a] = math::SmoothDamp(p[a], p[a] + offset[a], v, elasticity, dt);
        velocity[a] = std::abs(v) < 1.f ? 0.f : v;
      } else if (inertia) {
        // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is
        // 135 after one second.
        velocity[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity[a]) < 1.f) velocity[a] = 0.f;
        p[a] += velocity[a] * dt;
      } else {
        velocity[a] = 0.f;
      }
    }
    if (movementType == MovementType::Clamped) p += Offset(p - content->anchoredPosition);
    SetContentPosition(p);
  }
  if (dragging_ && inertia) {
    const Vec2 moved = (content->anchoredPosition - previous_) / dt;
    // Blending over several frames smooths out jitter; at 60 frames a second each new measurement
    // weighs about a sixth.
    velocity = glm::mix(velocity, moved, math::Clamp01(dt * 10.f));
  }
  // Kept current outside drags too, or the first frame of a drag would measure all movement since
  // the last one.
  previous_ = content->anchoredPosition;
}

void ScrollView::OnDestroy() { world().ui().Forget(*this); }
