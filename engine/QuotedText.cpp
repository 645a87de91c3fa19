/*
 * Turns arbitrary bytes into one short printable line: Write fills a fixed caller buffer without
 * allocating, and Quoted wraps it for callers that want a string.
 */
#include "engine/QuotedText.h"

#include <cstdio>

namespace QuotedText {

size_t Write(std::string_view text, char (&out)[MaxLength + 1]) {
  size_t len = 0;
  const size_t kept = text.size() < MaxChars ? text.size() : MaxChars;
  for (size_t i = 0; i < kept; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      out[len++] = char(c);
    } else if (c == '\n' || c == '\t' || c == '\r') {
      out[len++] = '\\';
      out[len++] = c == '\n' ? 'n' : c == '\t' ? 't' : 'r';
    } else {
      // The size 5 covers four characters and the NUL, which the next write replaces; byte 0x1b
      // becomes \x1b.
      std::snprintf(out + len, 5, "\\x%02x", c);
      len += 4;
    }
  }
  if (text.size() > MaxChars)
    for (int i = 0; i < 3; ++i) out[len++] = '.';
  out[len] = '\0';
  return len;
}

}  // namespace QuotedText

std::string Quoted(std::string_view text) {
  char buf[QuotedText::MaxLength + 1];
  const size_t len = QuotedText::Write(text, buf);
  return std::string(buf, len);
}
