// Places the glyphs and inline icons of a label inside its rectangle (own space, reference
// units, y up): sizes from the runs, word wrapping at spaces, line breaks, the nine
// alignments, and overflow (drawn past, cut, or cut with "..."). The output buffer keeps its
// capacity, so laying a label out every frame allocates nothing once it has grown.
#pragma once

#include <cstdint>
#include <vector>

#include "app/gl/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

struct PlacedGlyph {
  float x = 0, baseline = 0;  // pen position, own space
  float size = 0;             // reference units
  uint32_t codepoint = 0;     // 0 for an icon
  int sprite = -1;            // icon-sheet index when codepoint is 0
  Vec4 color{1.f};            // the run's colour, or white where the text's colour applies
  bool runColor = false;
};

class TextLayout {
 public:
  // An icon is as tall as its run's size and sits this far below the baseline.
  static constexpr float IconDrop = 0.2f;
  static constexpr float IconAdvance = 1.1f;

  TextLayout() { glyphs_.reserve(1024); }
  void Layout(const Text& text, const Rect& rect, const Font& font);
  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }

 private:
  struct Line {
    size_t first = 0, end = 0;  // glyph range
    float width = 0, size = 0;
  };
  void EndLine(size_t end, float width, float size);
  float Advance(const PlacedGlyph& g, const Font& font) const;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<Line> lines_;
};
