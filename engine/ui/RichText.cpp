/*
 * Turns label text into a flat list of runs in one pass from left to right. Scan tracks where the
 * current span of plain text began; at a line break or a recognised tag it flushes that span, then
 * emits the break or lets Apply change the style stacks or add a sprite. Text runs hold offsets
 * into the source, so they are only meaningful alongside the unchanged text.
 */
#include "engine/ui/RichText.h"

#include <charconv>

#include "engine/FloatText.h"
#include "engine/Log.h"

namespace {

// Open tags as two separate stacks, so size and colour tags may overlap without closing in order.
struct State {
  float sizes[RichText::MaxNesting];
  int sizeDepth = 0;
  Vec4 colors[RichText::MaxNesting];
  int colorDepth = 0;

  void Stamp(TextRun& r) const {
    // Size 0 stands for no size tag open.
    r.size = sizeDepth > 0 ? sizes[sizeDepth - 1] : 0.f;
    r.hasColor = colorDepth > 0;
    r.color = r.hasColor ? colors[colorDepth - 1] : Vec4(1.f);
  }
};

bool Whole(std::string_view s, int& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Requiring the parse to reach the end rejects trailing characters, as in "12a"; numbers too
  // large for an int fail through ec.
  return ec == std::errc() && end == s.data() + s.size();
}

bool Hex(std::string_view s, Vec4& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v = 0;
  const auto [end, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), v, 16);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  // Six digits get an opaque alpha: #FF8000 becomes FF8000FF, which reads as 1, 0.5, 0, 1.
  if (s.size() == 7) v = (v << 8) | 0xffu;
  out = Vec4(float((v >> 24) & 0xff), float((v >> 16) & 0xff), float((v >> 8) & 0xff), float(v & 0xff)) / 255.f;
  return true;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

enum class TagKind { None, Sprite, Size, EndSize, Color, EndColor };
struct Tag {
  TagKind kind = TagKind::None;
  int sprite = 0;
  float size = 0.f;
  Vec4 color{1.f};
};

// What is between the brackets; None when it is not one of ours, so it stays text.
Tag Read(std::string_view s) {
  Tag t;
  if (StartsWith(s, "sprite=")) {
    if (Whole(s.substr(7), t.sprite) && t.sprite >= 0) t.kind = TagKind::Sprite;
  } else if (StartsWith(s, "size=")) {
    if (FloatText::Parse(s.substr(5), t.size) && t.size > 0.f) t.kind = TagKind::Size;
  } else if (StartsWith(s, "color=")) {
    if (Hex(s.substr(6), t.color)) t.kind = TagKind::Color;
  } else if (s == "/size") {
    t.kind = TagKind::EndSize;
  } else if (s == "/color") {
    t.kind = TagKind::EndColor;
  }
  return t;
}

void Apply(const Tag& t, State& st, std::vector<TextRun>& out) {
  switch (t.kind) {
    case TagKind::Sprite: {
      TextRun r;
      r.kind = TextRun::Kind::Sprite;
      r.sprite = t.sprite;
      st.Stamp(r);
      out.push_back(r);
      break;
    }
    case TagKind::Size:
      if (st.sizeDepth == RichText::MaxNesting)
        Log::Warning("rich text nests <size> deeper than %d; extra levels ignored", RichText::MaxNesting);
      else
        st.sizes[st.sizeDepth++] = t.size;
      break;
    case TagKind::EndSize:
      // A closing tag with nothing open is swallowed without effect.
      if (st.sizeDepth > 0) --st.sizeDepth;
      break;
    case TagKind::Color:
      if (st.colorDepth == RichText::MaxNesting)
        Log::Warning("rich text nests <color> deeper than %d; extra levels ignored", RichText::MaxNesting);
      else
        st.colors[st.colorDepth++] = t.color;
      break;
    case TagKind::EndColor:
      if (st.colorDepth > 0) --st.colorDepth;
      break;
    case TagKind::None:
      break;
  }
}

void Flush(size_t from, size_t to, const State& st, std::vector<TextRun>& out) {
  // Tags side by side, or at either end of the text, leave empty spans that produce no run.
  if (to <= from) return;
  TextRun r;
  r.kind = TextRun::Kind::Text;
  r.start = uint32_t(from);
  r.length = uint32_t(to - from);
  st.Stamp(r);
  out.push_back(r);
}

void Break(const State& st, std::vector<TextRun>& out) {
  TextRun r;
  r.kind = TextRun::Kind::LineBreak;
  // A break carries the style in force, so even an empty line has a size.
  st.Stamp(r);
  out.push_back(r);
}

void Scan(std::string_view text, bool tags, std::vector<TextRun>& out) {
  out.clear();
  State st;
  size_t spanStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n' || (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
      Flush(spanStart, i, st, out);
      Break(st, out);
      i += c == '\n' ? 1 : 2;
      spanStart = i;
      continue;
    }
    if (tags && c == '<') {
      // An unknown tag stays in the span and the scan moves on by one character, not past the
      // bracket. In "<<size=20>" the first bracket is therefore text and the second still starts a
      // tag.
      const size_t close = text.find('>', i + 1);
      const Tag t = close == std::string_view::npos ? Tag{} : Read(text.substr(i + 1, close - i - 1));
      if (t.kind != TagKind::None) {
        // The text before a tag must be flushed under the old style. "HP <size=20>5</size>" gives
        // a run at 0 of length 3 with size 0, then one at 12 of length 1 with size 20.
        Flush(spanStart, i, st, out);
        Apply(t, st, out);
        i = close + 1;
        spanStart = i;
        continue;
      }
    }
    ++i;
  }
  Flush(spanStart, text.size(), st, out);
}

}  // namespace

namespace RichText {

void Parse(std::string_view text, std::vector<TextRun>& out) { Scan(text, true, out); }
void ParsePlain(std::string_view text, std::vector<TextRun>& out) { Scan(text, false, out); }

}  // namespace RichText
