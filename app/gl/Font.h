// DejaVu Sans baked once into an 8-bit coverage bitmap with stb_truetype: Latin (with
// Latin-1 and Extended-A), Greek, Cyrillic, common punctuation, the geometric shapes, stars
// and card suits. Characters outside those ranges draw as '?'. Metrics are in pixels of the baked size; callers scale them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the bitmap, 0..1
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen on the baseline, y down
  float advance = 0;
};

class Font {
 public:
  static constexpr float BakedSize = 44.f;

  // Packs the glyphs into the top `height` rows of `bitmap` (width x fullHeight, one byte a
  // pixel); v coordinates are relative to fullHeight. False (with a warning) when the font
  // file is missing or does not fit.
  bool Bake(const std::string& path, uint8_t* bitmap, int width, int height, int fullHeight);
  const Glyph& Find(uint32_t codepoint) const;
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

 private:
  std::vector<Glyph> glyphs_;      // indexed by codepoint below TableSize
  std::vector<uint8_t> present_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

// Decodes one UTF-8 character at text[i] and advances i; malformed bytes decode as '?'.
uint32_t NextCodepoint(const char* text, size_t length, size_t& i);
