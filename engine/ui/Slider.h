// A value between minValue and maxValue set by pressing or dragging along the slider's
// rectangle. The fill rectangle's anchors follow the value, and the handle's anchors sit at it.
#pragma once

#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class UIRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  UIRect* fillRect = nullptr;
  UIRect* handleRect = nullptr;
  UIEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded for whole numbers); notifies only on a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  bool DragsAtOnce() const override { return true; }
  void Awake() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  void SetFromPointer(Vec2 uiPixels);
  void UpdateVisuals();
  float value_ = 0.f;
};
