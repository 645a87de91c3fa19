#include "app/gl/Font.h"

#include <stb_truetype.h>

#include "engine/FileIO.h"
#include "engine/Log.h"

namespace {
constexpr uint32_t TableSize = 0x2670;
struct Range {
  uint32_t first, count;
};
// Latin, Latin-1, Extended-A, Greek, Cyrillic, punctuation, the euro; then the geometric
// shapes, stars and card suits the HUD draws as symbols.
constexpr Range Ranges[] = {{32, 95},    {160, 224},   {0x391, 57},  {0x400, 96}, {0x2013, 20},
                            {0x20AC, 1}, {0x25A0, 96}, {0x2605, 2}, {0x2660, 8}};
}  // namespace

bool Font::Bake(const std::string& path, uint8_t* bitmap, int width, int height, int fullHeight) {
  const auto bytes = FileIO::ReadBytes(path);
  stbtt_fontinfo info;
  if (!bytes || !stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0))) {
    Log::Warning("cannot read the font %s; texts are not drawn", path.c_str());
    return false;
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, BakedSize);
  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&info, &a, &d, &g);
  ascent_ = float(a) * scale;
  descent_ = float(d) * scale;
  lineGap_ = float(g) * scale;

  constexpr size_t nRanges = sizeof Ranges / sizeof Ranges[0];
  std::vector<stbtt_packedchar> packed[nRanges];
  stbtt_pack_range ranges[nRanges];
  for (size_t r = 0; r < nRanges; ++r) {
    packed[r].resize(Ranges[r].count);
    ranges[r] = stbtt_pack_range{BakedSize, int(Ranges[r].first), nullptr, int(Ranges[r].count), packed[r].data(), 0, 0};
  }
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, bitmap, width, height, width, 1, nullptr)) return false;
  const int ok = stbtt_PackFontRanges(&pc, bytes->data(), 0, ranges, int(nRanges));
  stbtt_PackEnd(&pc);
  if (!ok) {
    Log::Warning("the font's glyphs do not fit their atlas; some texts draw incomplete");
  }

  glyphs_.assign(TableSize, Glyph{});
  present_.assign(TableSize, 0);
  for (size_t r = 0; r < nRanges; ++r) {
    for (uint32_t i = 0; i < Ranges[r].count; ++i) {
      const stbtt_packedchar& p = packed[r][i];
      Glyph& gl = glyphs_[Ranges[r].first + i];
      gl.u0 = float(p.x0) / float(width);
      gl.u1 = float(p.x1) / float(width);
      gl.v0 = float(p.y0) / float(fullHeight);
      gl.v1 = float(p.y1) / float(fullHeight);
      gl.x0 = p.xoff;
      gl.y0 = p.yoff;
      gl.x1 = p.xoff2;
      gl.y1 = p.yoff2;
      gl.advance = p.xadvance;
      present_[Ranges[r].first + i] = 1;
    }
  }
  return ok != 0;
}

const Glyph& Font::Find(uint32_t c) const {
  static const Glyph none{};
  if (c < TableSize && present_[c]) return glyphs_[c];
  if (present_.size() > '?' && present_['?']) return glyphs_['?'];
  return none;
}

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
      i += size_t(k);
      return '?';
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}
