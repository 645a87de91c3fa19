// Widgets that follow a held pointer (sliders, scroll views). UISystem starts a drag once the
// pointer has moved past its threshold, or at the press for handlers that drag at once.
#pragma once

#include "engine/ui/PointerEvent.h"

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // True for widgets that track the finger from the press on, with no threshold.
  virtual bool DragsAtOnce() const { return false; }
};
