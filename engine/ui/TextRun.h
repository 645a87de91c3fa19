// One piece of a parsed rich text: a span of visible characters in one size and colour, an
// inline icon, or a line break. Text spans index the owning text's string, so parsing copies
// no characters.
#pragma once

#include <cstdint>

#include "engine/Math.h"

struct TextRun {
  enum class Kind : uint8_t { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  uint32_t start = 0;   // Kind::Text: byte offset into the text (UTF-8)
  uint32_t length = 0;  // Kind::Text: byte count
  int sprite = -1;      // Kind::Sprite: index into the label's sprites (by default 0 coin, 1 gem, 2 video)
  float size = 0.f;     // reference units; 0: the text's fontSize
  bool hasColor = false;
  Vec4 color{1.f};      // when hasColor; else the text's colour
};
