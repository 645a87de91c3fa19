// A coloured rectangle or a sprite of the procedural sprite sheet, optionally filled in part
// (progress bars, timers).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

enum class ImageType { Simple, Filled };
// Horizontal origin 0 left, 1 right; Vertical origin 0 bottom, 1 top; Radial360 origin 0
// bottom, 1 right, 2 top, 3 left, sweeping clockwise when fillClockwise.
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;  // empty: a plain rectangle of the colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.f;  // 0..1, used when Filled
  bool preserveAspect = false;

  // The part of the rectangle (own space) a horizontal or vertical fill shows; the whole
  // rectangle for Simple images and radial fills (the renderer cuts the sweep).
  Rect FilledRect() const;
};
