// What an image shows: a sprite of the sheet (empty: a plain rectangle) in a colour.
#pragma once

#include <string>

#include "engine/Math.h"

class Image;

struct SpriteLook {
  std::string sprite;
  Vec4 color{1.f};
  void ApplyTo(Image& image) const;
};
