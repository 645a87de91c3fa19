#include "app/WindowFrame.h"

#include <algorithm>

WindowFrame WindowFrame::Fit(int dw, int dh) {
  WindowFrame f;
  f.drawableWidth = std::max(dw, 1);
  f.drawableHeight = std::max(dh, 1);
  // Integer maths so the picture is exactly 9:16 whenever the drawable allows it.
  const long long wide = (long long)f.drawableWidth * AspectH;
  const long long tall = (long long)f.drawableHeight * AspectW;
  if (wide > tall) {
    f.height = f.drawableHeight;
    f.width = std::max(1, int(tall / AspectH));
  } else {
    f.width = f.drawableWidth;
    f.height = std::max(1, int(wide / AspectW));
  }
  f.x = (f.drawableWidth - f.width) / 2;
  f.y = (f.drawableHeight - f.height) / 2;
  return f;
}

Vec2 WindowFrame::ToPicture(Vec2 p) const {
  const float px = p.x - float(x);
  // y counts from the bottom in the frame (as GL viewports do) and from the top in p.
  const float py = p.y - float(drawableHeight - y - height);
  return {std::clamp(px, 0.f, float(width)), std::clamp(py, 0.f, float(height))};
}
