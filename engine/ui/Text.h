// A label: text with size, colour, alignment, wrapping and overflow, parsed into runs when the
// text changes. Glyph layout, wrapping and overflow need the font and are the renderer's;
// revision() tells it when to lay the label out again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// Overflow draws past the rectangle; Truncate cuts lines that do not fit; Ellipsis ends the
// last line that fits with "...".
enum class TextOverflow { Overflow, Truncate, Ellipsis };

// What a <sprite=N> tag of a label draws: an icon of the sheet by name, in a colour (white
// keeps the icon's own).
struct TextSprite {
  std::string_view name;
  Vec4 color{1.f};
};

class Text : public Graphic {
 public:
  Text();

  // The label's own icons, indexed by its sprite tags: the coin, the gem and the video unless
  // the label names others (a rank's star, a chest game's key).
  std::array<TextSprite, 3> sprites{{{"coin"}, {"gem"}, {"video"}}};

  float fontSize = 36.f;  // reference units
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrapping = true;
  TextOverflow overflow = TextOverflow::Overflow;

  const std::string& text() const { return text_; }
  // Parses only when the value differs from the current one; reuses the string's and the
  // runs' capacity.
  void SetText(std::string_view value);
  bool richText() const { return richText_; }
  void SetRichText(bool on);

  const std::vector<TextRun>& runs() const { return runs_; }
  std::string_view RunText(const TextRun& run) const { return std::string_view(text_).substr(run.start, run.length); }
  // Counts parses; a renderer caches its glyph layout against it.
  uint32_t revision() const { return revision_; }

 private:
  void Parse();
  std::string text_;
  std::vector<TextRun> runs_;
  bool richText_ = true;
  uint32_t revision_ = 0;
};
