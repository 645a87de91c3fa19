/*
 * Lays out elements from anchors, pivot, size and Transform into a local rectangle and a matrix
 * out of that space, then uses both for bounds and hit tests. Layout starts at the top of a tree
 * and goes down parent by parent, because a child reads its parent's finished rectangle, matrix
 * and revision. An element whose inputs are bytewise unchanged is skipped, and a changed result
 * takes a new revision, which makes the children lay out again.
 */
#include "engine/ui/UIRect.h"

#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

UIRect& UIRect::Of(GameObject& object) {
  if (auto* r = object.GetComponent<UIRect>()) return *r;
  return object.AddComponent<UIRect>();
}

// Looks one level up only: a plain object between two elements makes the lower one the top of its
// own tree.
UIRect* UIRect::parentRect() const {
  const Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<UIRect>() : nullptr;
}

void UIRect::Stretch() {
  anchorMin = Vec2(0.f);
  anchorMax = Vec2(1.f);
  pivot = Vec2(0.5f);
  anchoredPosition = Vec2(0.f);
  sizeDelta = Vec2(0.f);
}

void UIRect::Anchor(Vec2 anchor, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

void UIRect::SetSizeWithCurrentAnchors(int axis, float size) {
  const int a = axis == 0 ? 0 : 1;
  UIRect* p = parentRect();
  if (p) p->ForceUpdate();
  const float parentSize = p ? p->rect_.size[a] : 0.f;
  // In a parent 1000 wide with anchors 0.25 and 0.75, a size of 600 stores 600 - 500 = 100; Place
  // adds the 500 back.
  sizeDelta[a] = size - parentSize * (anchorMax[a] - anchorMin[a]);
  ForceUpdate();
}

namespace {
// Revisions are unique across elements, so an element in the place of a destroyed one never
// matches what a child saw of the old one.
std::uint64_t gLastRevision = 0;
}  // namespace

UIRect::Inputs UIRect::InputsNow(const UIRect& parent) const {
  Inputs in;
  std::memset(&in, 0, sizeof in);  // no stray padding bytes in the comparison
  in.parent = &parent;
  in.parentRevision = parent.revision_;
  in.anchorMin = anchorMin;
  in.anchorMax = anchorMax;
  in.pivot = pivot;
  in.anchoredPosition = anchoredPosition;
  in.sizeDelta = sizeDelta;
  const Transform& t = transform();
  in.position = t.localPosition();
  in.rotation = t.localRotation();
  in.scale = t.localScale();
  return in;
}

void UIRect::Revise(const Rect& oldRect, const Mat4& oldToUI) {
  // Revision 0 means never laid out, so the first layout takes a number even if its result equals
  // the defaults.
  if (revision_ == 0 || std::memcmp(&oldRect, &rect_, sizeof rect_) != 0 ||
      std::memcmp(&oldToUI, &toUI_, sizeof toUI_) != 0)
    revision_ = ++gLastRevision;
}

void UIRect::Place(const UIRect& parentRect) {
  if (placed_) {
    const Inputs now = InputsNow(parentRect);
    if (std::memcmp(&now, &seen_, sizeof now) == 0) return;
  }
  const Rect oldRect = rect_;
  const Mat4 oldToUI = toUI_;
  const Rect& parent = parentRect.rect_;
  const Vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
  rect_ = Rect{-pivot * size, size};
  // In a 200 x 100 parent with a centred pivot, anchors and pivot at (1, 1) give the point (100,
  // 50); an anchoredPosition of (-10, -10) then puts the pivot at (90, 40).
  const Vec2 anchorPoint = parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
  Transform& t = transform();
  const Vec3 local = t.localPosition();
  // Whatever moved the Transform since the last layout moved the element.
  if (placed_ && (local.x != written_.x || local.y != written_.y)) anchoredPosition += Vec2(local) - written_;
  // If something moved the Transform from x 50 to 70, the 20 is now in anchoredPosition and the
  // target is 70 again; without that the next line would pull the element back.
  const Vec2 target = anchorPoint + anchoredPosition;
  if (local.x != target.x || local.y != target.y) t.SetLocalPosition(Vec3(target, local.z));
  written_ = target;
  placed_ = true;
  toUI_ = parentRect.toUI_ * math::Compose(t.localPosition(), t.localRotation(), t.localScale());
  Revise(oldRect, oldToUI);
  // Taken again because this call may have changed anchoredPosition and the local position; the
  // inputs from before would differ next time and force another layout.
  seen_ = InputsNow(parentRect);
}

void UIRect::PlaceOnScreen(const Screen& screen, float scale) {
  const Rect oldRect = rect_;
  const Mat4 oldToUI = toUI_;
  const Rect safe = SafeArea(screen);
  // In reference units: a safe area 2160 pixels wide at scale 2 is 1080 wide here, and the
  // Transform's scale brings it back to pixels.
  const Vec2 size = scale > 0.f ? safe.size / scale : Vec2(0.f);
  pivot = Vec2(0.5f);
  rect_ = Rect{-pivot * size, size};
  Transform& t = transform();
  const Vec3 centre(safe.min + safe.size * 0.5f, 0.f);
  const Vec3 scaled(scale, scale, 1.f);
  if (t.localPosition() != centre) t.SetLocalPosition(centre);
  if (t.localScale() != scaled) t.SetLocalScale(scaled);
  if (t.localRotation() != Quat(1.f, 0.f, 0.f, 0.f)) t.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
  written_ = Vec2(centre);
  placed_ = true;
  toUI_ = math::Compose(centre, Quat(1.f, 0.f, 0.f, 0.f), scaled);
  Revise(oldRect, oldToUI);
  seen_ = Inputs{};  // placed as a top: a later Place has its parent's rectangle to take
}

Rect UIRect::SafeArea(const Screen& screen) {
  const float height = float(screen.height);
  // Insets beyond a quarter of the screen each are a front end's mistake, not a notch.
  const float top = math::Clamp(float(screen.safeTop), 0.f, height * 0.25f);
  const float bottom = math::Clamp(float(screen.safeBottom), 0.f, height * 0.25f);
  // With y up the bottom inset moves the start and the top one only shortens the height: 2000 high
  // with insets of 100 and 50 covers y 50 to 1900.
  return Rect{{0.f, bottom}, {float(screen.width), height - top - bottom}};
}

void UIRect::PlaceInWorld() {
  const Rect oldRect = rect_;
  const Mat4 oldToUI = toUI_;
  rect_ = Rect{-pivot * sizeDelta, sizeDelta};
  written_ = Vec2(transform().localPosition());
  placed_ = true;
  toUI_ = transform().localToWorld();
  Revise(oldRect, oldToUI);
  seen_ = Inputs{};
}

// A top element without a canvas is placed like a World canvas, its size coming from sizeDelta
// alone.
void UIRect::PlaceTop() {
  if (canvas_ && canvas_->renderMode == RenderMode::Screen)
    PlaceOnScreen(world().screen, canvas_->scaleFactor());
  else
    PlaceInWorld();
}

void UIRect::ForceUpdate() {
  constexpr int MaxDepth = 64;
  UIRect* chain[MaxDepth];
  int n = 0;
  for (UIRect* r = this; r && n < MaxDepth; r = r->parentRect()) chain[n++] = r;
  chain[n - 1]->PlaceTop();
  // The chain runs from this element up to the top, so going backwards finishes each parent before
  // its child.
  for (int i = n - 2; i >= 0; --i) chain[i]->Place(*chain[i + 1]);
}

bool UIRect::collapsed() const {
  return Vec3(toUI_[0]) == Vec3(0.f) && Vec3(toUI_[1]) == Vec3(0.f) && Vec3(toUI_[2]) == Vec3(0.f);
}

// All four corners are needed because rotation can make any of them the extreme: a 100 x 100
// element turned by 45 degrees has bounds about 141 wide.
Rect UIRect::uiRect() const {
  Vec2 lo(INFINITY), hi(-INFINITY);
  const Vec2 corners[4] = {rect_.min, {rect_.max().x, rect_.min.y}, rect_.max(), {rect_.min.x, rect_.max().y}};
  for (const Vec2& c : corners) {
    const Vec2 p(toUI_ * Vec4(c, 0.f, 1.f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::FromMinMax(lo, hi);
}

bool UIRect::UIToLocal(Vec2 ui, Vec2& local) const {
  // The element's plane meets the line through the pixel along the view axis where
  // origin + x * axisX + y * axisY has the pixel's x and y; a 2x2 solve, no full inverse.
  const Vec2 ax(toUI_[0]), ay(toUI_[1]), o(toUI_[3]);
  const float det = ax.x * ay.y - ay.x * ax.y;
  // The axes are parallel or nearly zero on screen, as for an element seen edge-on or scaled flat;
  // local stays unset.
  if (std::abs(det) < 1e-8f) return false;
  const Vec2 d = ui - o;
  // With axes (2, 0) and (0, 2) and origin (100, 100), pixel (120, 110) gives d (20, 10), det 4
  // and local (10, 5).
  local = Vec2(d.x * ay.y - ay.x * d.y, ax.x * d.y - d.x * ax.y) / det;
  return true;
}

bool UIRect::ContainsUIPoint(Vec2 ui) const {
  Vec2 local;
  return UIToLocal(ui, local) && rect_.Contains(local);
}
