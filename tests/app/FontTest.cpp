// The font atlas's glyphs: the fixed ranges from DejaVu, and only the characters the texts
// use beyond them, from DejaVu where it has them, else from the CJK fallback font.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/gl/Font.h"
#include "app/gl/UIAtlas.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// The atlas's own size and rows, so "fits" means fits the real atlas.
constexpr int Size = UIAtlas::Size;

struct Baked {
  std::vector<uint8_t> bitmap = std::vector<uint8_t>(size_t(Size) * UIAtlas::Height, 0);
  Font font;
  bool ok = false;
  explicit Baked(std::string_view texts, const char* fallback = EZ_FALLBACK_FONT_PATH) {
    ok = font.Bake(Font::Sources{EZ_FONT_PATH, fallback, texts}, bitmap.data(), Size, UIAtlas::FontRows,
                   UIAtlas::Height);
  }
  // Pixels with coverage inside a glyph's rectangle of the bitmap.
  int Inked(uint32_t c) const {
    const Glyph& g = font.Find(c);
    int n = 0;
    for (int y = int(g.v0 * UIAtlas::Height); y < int(g.v1 * UIAtlas::Height); ++y)
      for (int x = int(g.u0 * Size); x < int(g.u1 * Size); ++x)
        n += bitmap[size_t(y) * Size + size_t(x)] > 128;
    return n;
  }
};

}  // namespace

TEST(FontFallback, CharactersDejaVuLacksComeFromTheFallbackAndOnlyThoseTheTextsUse) {
  // Japanese, Korean, Chinese, and an arrow DejaVu has beyond the fixed ranges.
  Baked b("\xe6\x97\xa5\xe6\x9c\xac \xed\x95\x9c\xea\xb5\xad \xe4\xb8\xad\xe6\x96\x87 \xe2\x86\x92");
  ASSERT_TRUE(b.ok);
  for (uint32_t c : {0x65E5u, 0x672Cu, 0xD55Cu, 0xAD6Du, 0x4E2Du, 0x6587u, 0x2192u}) {
    EXPECT_TRUE(b.font.Has(c)) << std::hex << c;
    EXPECT_GT(b.font.Find(c).advance, 0.f) << std::hex << c;
    EXPECT_GT(b.Inked(c), 20) << "glyph " << std::hex << c << " is drawn, not blank";
  }
  EXPECT_EQ(b.font.fallbackGlyphs(), 6) << "the arrow comes from DejaVu";
  EXPECT_EQ(b.font.missingGlyphs(), 0);
  EXPECT_FALSE(b.font.Has(0x732Bu)) << "a character no text uses is not baked";
  EXPECT_NE(&b.font.Find(0x732Bu), &b.font.Find(0x65E5u));
  EXPECT_EQ(&b.font.Find(0x732Bu), &b.font.Find('?'));
}

TEST(FontFallback, WithoutTheFallbackCJKDrawsAsQuestionMarksAndLatinStillWorks) {
  Log::SetQuiet(true);
  Log::StartCapture();
  Baked b("\xe6\x97\xa5 A", "/nonexistent/font.ttc");
  Log::StopCapture();
  Log::SetQuiet(false);
  EXPECT_TRUE(b.ok);
  EXPECT_FALSE(b.font.Has(0x65E5u));
  EXPECT_TRUE(b.font.Has('A'));
  EXPECT_EQ(b.font.missingGlyphs(), 1);
  EXPECT_TRUE(Log::CapturedContains("cannot read the fallback font"));
}

TEST(FontFallback, EveryCharacterOfTheShippedTablesIsBakedIntoTheAtlas) {
  World world;
  Baked b(world.localization().AllTexts());
  EXPECT_TRUE(b.ok) << "the glyphs fit the atlas";
  EXPECT_EQ(b.font.missingGlyphs(), 0);
  EXPECT_GT(b.font.fallbackGlyphs(), 300) << "the CJK tables' characters";
}
