// Clicks when pressed and released over itself while interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // Runs onClick when interactable; false otherwise.
  bool Click();
  void OnPointerClick(const PointerEvent&) override { Click(); }
};
