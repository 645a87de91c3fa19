/*
 * Maps a pointer position to a value and the value to anchors. Presses and drags both go through
 * SetFromPointer to Set, which limits the value, moves the visuals and then notifies, so listeners
 * see the slider already in place.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/UIRect.h"

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.f;
  // Also works with the ends swapped: from 10 down to 0, a value of 2.5 gives 0.75.
  return math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
  // std::clamp-style limits need the lower one first, and minValue may be the larger.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::UpdateVisuals() {
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int a = vertical ? 1 : 0;
  const float t = normalizedValue();
  if (fillRect) {
    // At 0.3 a reversed fill spans 0.7 to 1, growing from the far end.
    fillRect->anchorMin[a] = reversed ? 1.f - t : 0.f;
    fillRect->anchorMax[a] = reversed ? 1.f : t;
  }
  if (handleRect) {
    handleRect->anchorMin[a] = handleRect->anchorMax[a] = reversed ? 1.f - t : t;
  }
}

void Slider::SetFromPointer(Vec2 ui) {
  // The track is the fill's parent when there is a fill, else the slider itself.
  UIRect* track = fillRect && fillRect->parentRect() ? fillRect->parentRect() : gameObject().GetComponent<UIRect>();
  Vec2 local;
  if (!track || !track->UIToLocal(ui, local)) return;
  // The fill itself would not do as a track, since it changes size with the value.
  const Rect& r = track->rect();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int a = vertical ? 1 : 0;
  if (r.size[a] <= 0.f) return;
  // On a track 200 wide with a central pivot, min is -100, so a local 50 gives 0.75, or 0.25 when
  // reversed.
  float t = math::Clamp01((local[a] - r.min[a]) / r.size[a]);
  if (reversed) t = 1.f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}
