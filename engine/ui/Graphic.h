// Something a UI element draws (Image, Text): a colour and whether it catches the pointer.
// One graphic per object. The drawn colour is color * tint * the alpha of the CanvasGroups
// above; selectables write their state colour into tint.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class UIRect;

class Graphic : public Component {
 public:
  Vec4 color{1.f};
  bool raycastTarget = true;
  Vec4 tint{1.f};

  // The element's rectangle; added with defaults if the object had none.
  UIRect& rect() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  mutable UIRect* rect_ = nullptr;
};
