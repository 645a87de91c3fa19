// Where the portrait picture sits inside a drawable of any shape: centred, as large as fits,
// with bars on the sides (pillarbox) or above and below (letterbox). The picture is 9:16 or,
// where the front end allows it (a tall phone's browser), as tall as 9:tallest: a drawable
// between the two is filled whole, its height given to the 3D view and the UI's anchors. The game sees only
// the picture: its screen size is the picture's, and pointer positions are given in picture
// pixels with the origin at the top left and y down, as Input expects (positions on the bars
// are clamped to the picture's edge, so a drag that leaves the picture keeps steering there).
#pragma once

#include "engine/Math.h"

struct WindowFrame {
  static constexpr int AspectW = 9;
  static constexpr int AspectH = 16;

  // The picture in drawable pixels, x and y from the bottom left as GL viewports are given.
  int x = 0, y = 0, width = 1, height = 1;
  int drawableWidth = 1, drawableHeight = 1;

  // A drawable of zero or negative size (a minimised window) frames a 1x1 picture. tallest
  // below AspectH counts as AspectH.
  static WindowFrame Fit(int drawableWidth, int drawableHeight, int tallest = AspectH);
  // A point in drawable pixels, origin top left and y down (as window systems report it).
  Vec2 ToPicture(Vec2 drawableTopLeft) const;
};
