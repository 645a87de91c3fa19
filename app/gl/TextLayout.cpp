/*
 * Turns a text's runs into glyphs with final positions inside a rectangle. Layout measures the
 * widest unbreakable piece, picks a scale, and has Place break the runs into lines, repeating at
 * smaller scales if the text may not be cut but is too tall. It then drops or shortens lines that
 * do not fit and aligns the rest. Until that last step a glyph's x is relative to its line's left
 * edge. Lines are index ranges into one shared glyph list, so the two must be trimmed together.
 */
#include "app/gl/TextLayout.h"

#include <algorithm>

namespace {
// An alignment that is neither upper nor lower is centred vertically; one that is neither left nor
// right is centred horizontally.
bool IsUpper(TextAlign a) { return a == TextAlign::UpperLeft || a == TextAlign::UpperCenter || a == TextAlign::UpperRight; }
bool IsLower(TextAlign a) { return a == TextAlign::LowerLeft || a == TextAlign::LowerCenter || a == TextAlign::LowerRight; }
bool IsLeft(TextAlign a) { return a == TextAlign::UpperLeft || a == TextAlign::MiddleLeft || a == TextAlign::LowerLeft; }
bool IsRight(TextAlign a) { return a == TextAlign::UpperRight || a == TextAlign::MiddleRight || a == TextAlign::LowerRight; }
// CJK ideographs, kana, hangul and their punctuation: a line may break before or after one.
bool BreaksAnywhere(uint32_t c) { return (c >= 0x2e80 && c < 0xfe00) || (c >= 0xff00 && c < 0xffef); }
constexpr float HeightStep = 0.9f;
}  // namespace

// Codepoint 0 marks a sprite. Font advances are measured at BakedSize and scaled to the glyph's
// size.
float TextLayout::Advance(const PlacedGlyph& g, const Font& font) const {
  if (g.codepoint == 0) return g.size * IconAdvance;
  return font.Find(g.codepoint).advance * g.size / Font::BakedSize;
}

// Each line starts where the previous one ended, so lines must be closed in order and cover the
// glyphs without gaps.
void TextLayout::EndLine(size_t end, float width, float size) {
  Line l;
  l.first = lines_.empty() ? 0 : lines_.back().end;
  l.end = end;
  l.width = width;
  l.size = size;
  lines_.push_back(l);
}

float TextLayout::Place(const Text& text, const Rect& rect, const Font& font, float scale) {
  glyphs_.clear();
  lines_.clear();
  cutWord_ = false;
  const float maxWidth = text.wrapping ? rect.width() : 1e30f;

  // Pass 1: pen positions per line, wrapping at the last space that fits.
  float pen = 0.f, lineSize = 0.f;
  size_t lastSpace = SIZE_MAX;  // index of the last space on the current line
  auto place = [&](PlacedGlyph g) {
    g.x = pen;
    const float adv = Advance(g, font);
    // A space may hang over the edge, and a glyph wider than the whole line stays where it is when
    // it comes first, which avoids an empty line.
    if (pen + adv > maxWidth && pen > 0.f && g.codepoint != ' ') {
      const size_t lineStart = lines_.empty() ? 0 : lines_.back().end;
      // With advances of 10 and a width of 45, "ab cd" overflows at d, whose pen is 40. The space
      // sits at 20, so the shift is 30: the line closes with width 20, c moves to 0 and d goes to
      // 10.
      if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
        // The words after the space move down; the space itself ends the line unseen.
        const float shift = glyphs_[lastSpace].x + Advance(glyphs_[lastSpace], font);
        float size = 0.f;
        for (size_t k = lineStart; k < lastSpace; ++k) size = std::max(size, glyphs_[k].size);
        EndLine(lastSpace + 1, glyphs_[lastSpace].x, size);
        lineSize = 0.f;
        for (size_t k = lastSpace + 1; k < glyphs_.size(); ++k) {
          glyphs_[k].x -= shift;
          lineSize = std::max(lineSize, glyphs_[k].size);
        }
        pen -= shift;
      } else {
        if (!BreaksAnywhere(g.codepoint) && !BreaksAnywhere(glyphs_.back().codepoint))
          cutWord_ = true;
        EndLine(glyphs_.size(), pen, lineSize);
        pen = 0.f;
        lineSize = 0.f;
      }
      lastSpace = SIZE_MAX;
      g.x = pen;
    }
    if (g.codepoint == ' ') lastSpace = glyphs_.size();
    glyphs_.push_back(g);
    pen += adv;
    lineSize = std::max(lineSize, g.size);
  };
  for (const TextRun& run : text.runs()) {
    const float size = (run.size > 0.f ? run.size : text.fontSize) * scale;
    PlacedGlyph g;
    g.size = size;
    g.runColor = run.hasColor;
    g.color = run.hasColor ? run.color : Vec4(1.f);
    if (run.kind == TextRun::Kind::LineBreak) {
      // The break's own size counts too, so an empty line still has height.
      EndLine(glyphs_.size(), pen, std::max(lineSize, size));
      pen = 0.f;
      lineSize = 0.f;
      lastSpace = SIZE_MAX;
    } else if (run.kind == TextRun::Kind::Sprite) {
      g.sprite = run.sprite;
      place(g);
    } else {
      const std::string_view s = text.RunText(run);
      for (size_t i = 0; i < s.size();) {
        // NextCodepoint moves i forward; the loop has no step of its own.
        g.codepoint = NextCodepoint(s.data(), s.size(), i);
        place(g);
      }
    }
  }
  if (lineSize == 0.f) lineSize = text.fontSize * scale;
  EndLine(glyphs_.size(), pen, lineSize);
  const float lineFactor = font.lineHeight() / Font::BakedSize;
  float total = 0.f;
  for (const Line& l : lines_) total += l.size * lineFactor;
  return total;
}

// Measures at scale 1. When wrapping, spaces and break-anywhere characters end a piece; otherwise
// only line breaks do. The word width carries over from run to run, so a word that changes colour
// midway is measured whole.
float TextLayout::Widest(const Text& text, const Font& font) const {
  float widest = 0.f, word = 0.f;
  for (const TextRun& run : text.runs()) {
    const float size = run.size > 0.f ? run.size : text.fontSize;
    PlacedGlyph g;
    g.size = size;
    if (run.kind == TextRun::Kind::LineBreak) {
      word = 0.f;
    } else if (run.kind == TextRun::Kind::Sprite) {
      word += size * IconAdvance;
    } else {
      const std::string_view s = text.RunText(run);
      for (size_t i = 0; i < s.size();) {
        g.codepoint = NextCodepoint(s.data(), s.size(), i);
        const bool apart = text.wrapping && (g.codepoint == ' ' || BreaksAnywhere(g.codepoint));
        if (apart) word = 0.f;
        if (g.codepoint != ' ' || !text.wrapping) word += Advance(g, font);
        widest = std::max(widest, word);
        if (apart) word = 0.f;
      }
    }
    widest = std::max(widest, word);
  }
  return widest;
}

void TextLayout::Layout(const Text& text, const Rect& rect, const Font& font) {
  const float widest = Widest(text, font);
  // A widest piece of 200 in a width of 100 gives 0.4995, unless MinScale is larger. The 0.999
  // leaves room for rounding, which could otherwise still break the word.
  scale_ = widest > rect.width() && widest > 0.f ? std::max(MinScale, rect.width() / widest * 0.999f) : 1.f;
  float placed = Place(text, rect, font, scale_);
  // Lines are broken afresh at each scale, as smaller text may need fewer. The scale falls from 1
  // to 0.9 to 0.81 and so on, and MinScale ends the loop.
  while (text.overflow == TextOverflow::Overflow && lines_.size() > 1 && placed > rect.height() + 0.01f &&
         scale_ > MinScale) {
    scale_ = std::max(MinScale, scale_ * HeightStep);
    placed = Place(text, rect, font, scale_);
  }

  // Pass 2: lines stacked from the top; overflow decides which survive.
  const float lineFactor = font.lineHeight() / Font::BakedSize;
  const float ascentFactor = font.ascent() / Font::BakedSize;
  float total = 0.f;
  size_t kept = lines_.size();
  for (size_t i = 0; i < lines_.size(); ++i) {
    const float h = lines_[i].size * lineFactor;
    // The first line is kept even when it is too tall, so kept is at least 1.
    if (text.overflow != TextOverflow::Overflow && total + h > rect.height() + 0.01f && i > 0) {
      kept = i;
      break;
    }
    total += h;
  }
  if (kept < lines_.size() && text.overflow == TextOverflow::Ellipsis) {
    // The last kept line ends with "..." where it still fits.
    Line& l = lines_[kept - 1];
    PlacedGlyph dot;
    dot.codepoint = '.';
    dot.size = l.size;
    if (l.end > l.first) {
      dot.runColor = glyphs_[l.end - 1].runColor;
      dot.color = glyphs_[l.end - 1].color;
    }
    const float dots = 3.f * Advance(dot, font);
    size_t end = l.end;
    while (end > l.first && glyphs_[end - 1].x + Advance(glyphs_[end - 1], font) + dots > rect.width()) --end;
    float x = end > l.first ? glyphs_[end - 1].x + Advance(glyphs_[end - 1], font) : 0.f;
    // Also discards the glyphs of the dropped lines, so the dots land directly after this line's
    // last glyph and its range stays contiguous.
    glyphs_.resize(end);
    for (int k = 0; k < 3; ++k) {
      dot.x = x;
      x += dots / 3.f;
      glyphs_.push_back(dot);
    }
    l.end = glyphs_.size();
    l.width = x;
  }
  lines_.resize(kept);
  if (!lines_.empty()) glyphs_.resize(lines_.back().end);

  float top = rect.max().y;
  if (!IsUpper(text.alignment)) {
    // y grows upwards and total counts kept lines only. With height 100 and total 40, lower text
    // starts 60 below the top edge and middle text 30.
    const float spare = rect.height() - total;
    top -= IsLower(text.alignment) ? spare : spare * 0.5f;
  }
  for (const Line& l : lines_) {
    const float baseline = top - l.size * ascentFactor;
    top -= l.size * lineFactor;
    float left = rect.min.x;
    if (!IsLeft(text.alignment)) left += IsRight(text.alignment) ? rect.width() - l.width : (rect.width() - l.width) * 0.5f;
    for (size_t k = l.first; k < l.end; ++k) {
      glyphs_[k].x += left;
      glyphs_[k].baseline = baseline;
    }
  }
}
