#include "app/WindowFrame.h"

#include <algorithm>

WindowFrame WindowFrame::Fit(int dw, int dh, int tallest) {
  WindowFrame f;
  f.drawableWidth = std::max(dw, 1);
  f.drawableHeight = std::max(dh, 1);
  tallest = std::max(tallest, int(AspectH));
  // Integer maths so the picture is exactly 9:16 (or 9:tallest) whenever the drawable allows it.
  const long long tall = (long long)f.drawableHeight * AspectW;
  if ((long long)f.drawableWidth * AspectH > tall) {
    f.height = f.drawableHeight;
    f.width = std::max(1, int(tall / AspectH));
  } else if ((long long)f.drawableWidth * tallest < tall) {
    f.width = f.drawableWidth;
    f.height = std::max(1, int((long long)f.drawableWidth * tallest / AspectW));
  } else {
    f.width = f.drawableWidth;
    f.height = f.drawableHeight;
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
