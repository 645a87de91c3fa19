// Drags a content rectangle inside a viewport, with inertia and an elastic return past the
// edges (on unscaled time). The content is a direct child of the viewport, unrotated.
// Normalised position: 0 left / bottom, 1 right / top.
#pragma once

#include "engine/Component.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIEvent.h"

class UIRect;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollView : public Component, public DragHandler {
 public:
  UIRect* content = nullptr;
  UIRect* viewport = nullptr;  // this object's rectangle unless set
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       // seconds to settle back inside
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Vec2 velocity{0.f};               // reference units per second
  UIEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }
  void StopMovement() { velocity = Vec2(0.f); }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  UIRect& View() const;
  // Content and viewport bounds in the viewport's own space, laid out now.
  void Bounds(Rect& view, Rect& contentBounds) const;
  Vec2 Offset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  void SetAxis(int axis, float v);
  bool ViewPoint(Vec2 uiPixels, Vec2& local) const;

  bool dragging_ = false;
  Vec2 pointerStart_{0.f};
  Vec2 contentStart_{0.f};
  Vec2 previous_{0.f};
};
