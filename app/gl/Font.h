// DejaVu Sans baked once into an 8-bit coverage bitmap with stb_truetype: Latin (with
// Latin-1 and Extended-A), Greek, Cyrillic, common punctuation, the geometric shapes, stars
// and card suits; and beyond those, only the characters the game's texts use (the language
// tables), each from DejaVu when it has it, else from a fallback font (the CJK scripts).
// Characters in neither draw as '?'. Metrics are in pixels of the baked size; callers scale
// them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the bitmap, 0..1
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen on the baseline, y down
  float advance = 0;
};

class Font {
 public:
  static constexpr float BakedSize = 44.f;

  struct Sources {
    std::string path;          // the first font
    std::string fallbackPath;  // looked up for what the first lacks; may be missing
    std::string_view texts;    // UTF-8: characters beyond the fixed ranges to bake
  };
  // Packs the glyphs into the top `height` rows of `bitmap` (width x fullHeight, one byte a
  // pixel); v coordinates are relative to fullHeight. False (with a warning) when the first
  // font is missing or the glyphs do not fit.
  bool Bake(const Sources& sources, uint8_t* bitmap, int width, int height, int fullHeight);
  const Glyph& Find(uint32_t codepoint) const;
  bool Has(uint32_t codepoint) const;
  // Characters of the texts baked from the fallback font, and those in neither font.
  int fallbackGlyphs() const { return fallbackGlyphs_; }
  int missingGlyphs() const { return missingGlyphs_; }
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

 private:
  std::vector<Glyph> glyphs_;      // indexed by codepoint below TableSize
  std::vector<uint8_t> present_;
  // The texts' characters beyond the table, sorted by codepoint.
  std::vector<uint32_t> extraCodes_;
  std::vector<Glyph> extraGlyphs_;
  int fallbackGlyphs_ = 0, missingGlyphs_ = 0;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// Decodes one UTF-8 character at text[i] and advances i; malformed bytes decode as '?'.
uint32_t NextCodepoint(const char* text, size_t length, size_t& i);
