/*
 * Packs glyphs from a main and a fallback font into one bitmap and answers which glyph draws a
 * character. Bake decodes the texts, shares the characters outside the fixed ranges between the
 * two fonts, packs them all and then fills the tables. Fixed ranges go to a table indexed by code,
 * the others to two parallel vectors sorted for binary search. Has and Find read only those
 * tables, so they find no glyphs until Bake has filled them.
 */
#include "app/gl/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <optional>

#include "engine/FileIO.h"
#include "engine/Log.h"

namespace {
// The last range ends at 0x2667, just inside this size. Bake writes at first + i without a bounds
// check, so a higher range needs a larger table.
constexpr uint32_t TableSize = 0x2670;
struct Range {
  uint32_t first, count;
};
// Latin, Latin-1, Extended-A, Greek, Cyrillic, punctuation, the euro; then the geometric
// shapes, stars and card suits the HUD draws as symbols.
constexpr Range Ranges[] = {{32, 95},    {160, 224},   {0x391, 57},  {0x400, 96}, {0x2013, 20},
                            {0x20AC, 1}, {0x25A0, 96}, {0x2605, 2}, {0x2660, 8}};
}  // namespace

namespace {

bool InRanges(uint32_t c) {
  for (const Range& r : Ranges)
    if (c >= r.first && c < r.first + r.count) return true;
  return false;
}

// The distinct characters of the texts that the fixed ranges do not hold, sorted.
std::vector<uint32_t> ExtraCodepoints(std::string_view texts) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < texts.size();) {
    const uint32_t c = NextCodepoint(texts.data(), texts.size(), i);
    // Control characters such as line breaks need no glyph. Malformed bytes come back as '?',
    // which the first range holds, so they add nothing here.
    if (c >= 32 && !InRanges(c)) out.push_back(c);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// info keeps pointing into the bytes after stbtt_InitFont, so they must stay loaded and in place
// until packing is done.
struct FontFile {
  std::optional<std::vector<uint8_t>> bytes;
  stbtt_fontinfo info{};
  bool Open(const std::string& path) {
    if (path.empty()) return false;
    bytes = FileIO::ReadBytes(path);
    return bytes && stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0));
  }
};

// u divides by the width and v by fullHeight, not by the packed height: a glyph starting at row
// 100 of a 400-row bitmap gets v0 = 0.25 however many rows were open to packing.
Glyph FromPacked(const stbtt_packedchar& p, int width, int fullHeight) {
  Glyph g;
  g.u0 = float(p.x0) / float(width);
  g.u1 = float(p.x1) / float(width);
  g.v0 = float(p.y0) / float(fullHeight);
  g.v1 = float(p.y1) / float(fullHeight);
  g.x0 = p.xoff;
  g.y0 = p.yoff;
  g.x1 = p.xoff2;
  g.y1 = p.yoff2;
  g.advance = p.xadvance;
  return g;
}

}  // namespace

bool Font::Bake(const Sources& sources, uint8_t* bitmap, int width, int height, int fullHeight) {
  FontFile main;
  if (!main.Open(sources.path)) {
    Log::Warning("cannot read the font %s; texts are not drawn", sources.path.c_str());
    return false;
  }
  const float scale = stbtt_ScaleForPixelHeight(&main.info, BakedSize);
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&main.info, &a, &d, &g);
  ascent_ = float(a) * scale;
  descent_ = float(d) * scale;
  lineGap_ = float(g) * scale;

  // Each character of the texts from the first font that has it.
  std::vector<int> fromMain, fromFallback;
  missingGlyphs_ = 0;
  const std::vector<uint32_t> extra = ExtraCodepoints(sources.texts);
  FontFile fallback;
  const bool hasFallback = !extra.empty() && fallback.Open(sources.fallbackPath);
  extraCodes_.clear();
  for (uint32_t c : extra) {
    if (stbtt_FindGlyphIndex(&main.info, int(c)) != 0)
      fromMain.push_back(int(c));
    else if (hasFallback && stbtt_FindGlyphIndex(&fallback.info, int(c)) != 0)
      fromFallback.push_back(int(c));
    else
      ++missingGlyphs_;
  }
  fallbackGlyphs_ = int(fromFallback.size());
  if (!extra.empty() && !hasFallback)
    Log::Warning("cannot read the fallback font %s; characters DejaVu lacks draw as '?'", sources.fallbackPath.c_str());
  if (missingGlyphs_ > 0) Log::Warning("%d characters of the texts are in neither font; they draw as '?'", missingGlyphs_);

  constexpr size_t nRanges = sizeof Ranges / sizeof Ranges[0];
  std::vector<stbtt_packedchar> packed[nRanges + 1];
  stbtt_pack_range ranges[nRanges + 1];
  for (size_t r = 0; r < nRanges; ++r) {
    packed[r].resize(Ranges[r].count);
    ranges[r] = stbtt_pack_range{BakedSize, int(Ranges[r].first), nullptr, int(Ranges[r].count), packed[r].data(), 0, 0};
  }
  packed[nRanges].resize(fromMain.size());
  ranges[nRanges] = stbtt_pack_range{BakedSize, 0, fromMain.data(), int(fromMain.size()), packed[nRanges].data(), 0, 0};
  std::vector<stbtt_packedchar> packedFallback(fromFallback.size());
  stbtt_pack_range fallbackRange{BakedSize, 0, fromFallback.data(), int(fromFallback.size()), packedFallback.data(), 0, 0};

  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, bitmap, width, height, width, 1, nullptr)) return false;
  int ok = stbtt_PackFontRanges(&pc, main.bytes->data(), 0, ranges, int(fromMain.empty() ? nRanges : nRanges + 1));
  // The pack call stands before && ok so that the fallback glyphs are still packed when the main
  // font's did not all fit.
  if (!fromFallback.empty()) ok = stbtt_PackFontRanges(&pc, fallback.bytes->data(), 0, &fallbackRange, 1) && ok;
  stbtt_PackEnd(&pc);
  if (!ok) {
    Log::Warning("the font's glyphs do not fit their atlas; some texts draw incomplete");
  }

  glyphs_.assign(TableSize, Glyph{});
  present_.assign(TableSize, 0);
  for (size_t r = 0; r < nRanges; ++r) {
    for (uint32_t i = 0; i < Ranges[r].count; ++i) {
      glyphs_[Ranges[r].first + i] = FromPacked(packed[r][i], width, fullHeight);
      present_[Ranges[r].first + i] = 1;
    }
  }
  std::vector<std::pair<uint32_t, Glyph>> extras;
  for (size_t i = 0; i < fromMain.size(); ++i)
    extras.emplace_back(uint32_t(fromMain[i]), FromPacked(packed[nRanges][i], width, fullHeight));
  for (size_t i = 0; i < fromFallback.size(); ++i)
    extras.emplace_back(uint32_t(fromFallback[i]), FromPacked(packedFallback[i], width, fullHeight));
  // Each list is sorted but their join is not: 0x2190 and 0xFB01 from the main font followed by
  // 0x4E00 from the fallback would break the binary searches in Has and Find.
  std::sort(extras.begin(), extras.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  extraGlyphs_.clear();
  for (const auto& [code, glyph] : extras) {
    extraCodes_.push_back(code);
    extraGlyphs_.push_back(glyph);
  }
  return ok != 0;
}

bool Font::Has(uint32_t c) const {
  if (c < TableSize && c < present_.size() && present_[c]) return true;
  return std::binary_search(extraCodes_.begin(), extraCodes_.end(), c);
}

// Goes from the exact glyph to '?', then to an empty glyph of no size when even that is absent.
// The reference points into the font's tables, so it must not be kept across another Bake.
const Glyph& Font::Find(uint32_t c) const {
  static const Glyph none{};
  if (c < TableSize && c < present_.size() && present_[c]) return glyphs_[c];
  const auto it = std::lower_bound(extraCodes_.begin(), extraCodes_.end(), c);
  if (it != extraCodes_.end() && *it == c) return extraGlyphs_[size_t(it - extraCodes_.begin())];
  if (present_.size() > '?' && present_['?']) return glyphs_['?'];
  return none;
}

// Needs i < n, as the first byte is read unchecked. The lead byte gives the number of continuation
// bytes and the top bits, and each continuation adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC,
// the euro sign.
uint32_t NextCodepoint(const char* s, size_t n, size_t& i) {
  const auto b = [&](size_t k) { return uint8_t(s[k]); };
  const uint8_t c = b(i);
  int extra = 0;
  uint32_t cp = 0;
  if (c < 0x80) {
    ++i;
    return c;
  } else if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++i;
    return '?';
  }
  if (i + size_t(extra) >= n) {
    i = n;
    return '?';
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t cc = b(i + size_t(k));
    if ((cc & 0xC0) != 0x80) {
      // Stops at the byte that broke the sequence rather than after it, so E2 41 42 gives '?',
      // then 'A' and 'B'.
      i += size_t(k);
      return '?';
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}
