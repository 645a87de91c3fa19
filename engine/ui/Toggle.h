// An on/off switch: each click flips it; its graphic (a check mark) is shown while on.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Graphic;

class Toggle : public Selectable {
 public:
  Graphic* graphic = nullptr;
  UIEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Notifies only on a change.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(const PointerEvent&) override;

 private:
  bool isOn_ = false;
};
