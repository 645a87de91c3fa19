// The rectangle of a UI element, laid out against its parent's rectangle by anchors.
//
// Units are reference units of the canvas (1080x1920 at match 0 or 1 on a 9:16 screen).
// Anchors are fractions of the parent rectangle; with both anchors equal the element has the
// size sizeDelta, otherwise it stretches between the anchors plus sizeDelta. anchoredPosition
// is the pivot's offset from the anchor point (the anchors' span interpolated at the pivot).
// The Transform's local position is derived from these at layout; a move made through the
// Transform (an animation, SetPosition) is folded back into anchoredPosition at the next
// layout, so both ways of moving an element agree. Scale and rotation come from the Transform.
//
// UI pixels: origin at the bottom left of the screen, y up; the screen canvas's Transform is
// placed so that world positions of UI elements are UI pixels.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
struct Screen;

class UIRect : public Component {
 public:
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 anchoredPosition{0.f};
  Vec2 sizeDelta{100.f};

  // The object's UIRect, added with defaults when it has none (widgets call this, so a
  // widget can be put on a bare object).
  static UIRect& Of(GameObject& object);

  // Fills the parent (anchors 0..1, no size difference, centred pivot, no offset).
  void Stretch();
  // Fixed size at one anchor point of the parent (x, y in 0..1).
  void Anchor(Vec2 anchor, Vec2 size, Vec2 position = Vec2(0.f));
  // Sets sizeDelta so the rectangle's size along axis (0 x, 1 y) is `size` with the current
  // anchors and parent.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // In this element's own space (origin at the pivot), reference units; as of the last layout.
  const Rect& rect() const { return rect_; }
  // Own space to UI pixels (world units under a World canvas), as of the last layout.
  const Mat4& localToUI() const { return toUI_; }
  // Axis-aligned bounds in UI pixels of the (possibly rotated) rectangle.
  Rect uiRect() const;
  // The point of this element's plane under a UI pixel; false when the plane is seen edge-on
  // or scaled to nothing.
  bool UIToLocal(Vec2 uiPixels, Vec2& local) const;
  bool ContainsUIPoint(Vec2 uiPixels) const;

  // Lays out the chain from the top of this element's tree down to it, now, so that rect()
  // and localToUI() are current after a change between frames.
  void ForceUpdate();

  // Its placing scales its plane to nothing (a parked screen's content): it and everything
  // below it are drawn as a point and never hit.
  bool collapsed() const;

  Graphic* graphic() const { return graphic_; }
  Canvas* canvas() const { return canvas_; }
  UIRect* parentRect() const;
  // The part of the screen a screen canvas covers, in UI pixels: all of it but the insets the
  // display hides (Screen::safeTop, safeBottom).
  static Rect SafeArea(const Screen& screen);

 private:
  friend class UISystem;
  friend class Canvas;
  friend class CanvasGroup;
  friend class Graphic;
  friend class Mask;
  // Places this element inside its parent's rectangle, in the parent's own space as of the
  // parent's last layout. Every active element is placed every frame; one whose inputs are
  // what its last placing saw, bit for bit, would come out the same, so it is left as it is.
  void Place(const UIRect& parent);
  // A screen canvas covers the screen's safe area; its scale turns reference units into pixels.
  void PlaceOnScreen(const Screen& screen, float scaleFactor);
  // Left where its Transform puts it, sized by sizeDelta: the top of a World canvas, or of a
  // UI tree with no canvas.
  void PlaceInWorld();
  void PlaceTop();

  // What a placing reads: the parent's layout (by its revision) and this element's own values.
  struct Inputs {
    const UIRect* parent;
    std::uint64_t parentRevision;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  Inputs InputsNow(const UIRect& parent) const;
  // A new revision when rect_ or toUI_ came out different from what they were.
  void Revise(const Rect& oldRect, const Mat4& oldToUI);

  Rect rect_;
  Mat4 toUI_{1.f};
  std::uint64_t revision_ = 0;  // 0: never placed
  // A collapsed element's subtree was laid out at this revision of it and of the world's
  // hierarchy; below it everything stays a point, so the walk leaves it until either changes.
  std::uint64_t settledRevision_ = 0;
  std::uint64_t settledShape_ = 0;
  Inputs seen_{};
  Vec2 written_{0.f};  // local position the last layout wrote
  bool placed_ = false;
  Graphic* graphic_ = nullptr;
  Canvas* canvas_ = nullptr;
  Mask* mask_ = nullptr;
  CanvasGroup* group_ = nullptr;
};
