/*
 * Cuts the rectangle down along one axis for partial fills.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UIRect.h"

Rect Image::FilledRect() const {
  Rect r = rect().rect();
  if (type != ImageType::Filled || fillMethod == FillMethod::Radial360) return r;
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  const float full = r.size[axis];
  r.size[axis] = full * math::Clamp01(fillAmount);
  // Width 200 filled 0.25 from the right: size 50, min moved by 150.
  if (fillOrigin == 1) r.min[axis] += full - r.size[axis];
  return r;
}
