// Places the glyphs and inline icons of a label inside its rectangle (own space, reference
// units, y up): sizes from the runs, word wrapping at spaces, line breaks, the nine
// alignments, and overflow (drawn past, cut, or cut with "..."). A label that does not fit
// shrinks: until its longest word (a line, without wrapping) fits the width, so no word is cut
// in two, and, when it overflows, until its lines fit the height (one line is never shrunk for
// its height: a big glyph may stand past its box). Between CJK characters a line may break
// anywhere. The output buffer keeps its capacity, so laying a label out every frame allocates
// nothing once it has grown.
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
  // Room for an icon and a gap on each side, so a number beside it never touches it.
  static constexpr float IconAdvance = 1.4f;
  // Shrinking stops at this share of the label's own sizes.
  static constexpr float MinScale = 0.35f;

  TextLayout() { glyphs_.reserve(1024); }
  void Layout(const Text& text, const Rect& rect, const Font& font);
  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  // The share of its own sizes the label was last laid out at (1 when it fitted as it is).
  float scale() const { return scale_; }
  // A line of the last layout was broken inside a word (the word alone is wider than the box
  // even at MinScale).
  bool cutWord() const { return cutWord_; }

 private:
  struct Line {
    size_t first = 0, end = 0;  // glyph range
    float width = 0, size = 0;
  };
  void EndLine(size_t end, float width, float size);
  float Advance(const PlacedGlyph& g, const Font& font) const;
  // At the label's own sizes: the widest word (or, without wrapping, the widest line).
  float Widest(const Text& text, const Font& font) const;
  // Pass 1 at a share of the sizes: glyphs and lines; the lines' total height.
  float Place(const Text& text, const Rect& rect, const Font& font, float scale);
  float scale_ = 1.f;
  bool cutWord_ = false;
  std::vector<PlacedGlyph> glyphs_;
  std::vector<Line> lines_;
};
