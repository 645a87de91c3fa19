// A label: text with size, colour, alignment, wrapping and overflow, parsed into runs when the
// text changes. Glyph layout, wrapping and overflow need the font and are the renderer's;
// revision() tells it when to lay the label out again.
#pragma once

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

class Text : public Graphic {
 public:
  Text();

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
