// Text from outside the game (save members, level fields, language files, paths, command-line
// values) made safe to quote in a log line, an error or the trace: printable ASCII stays as it
// is, a newline, tab or carriage return becomes \n, \t or \r, any other byte \xNN, and only the
// first MaxChars characters are kept, "..." standing for the rest. A quoted text is one line of
// bounded length whatever the file held.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QuotedText {

inline constexpr size_t MaxChars = 64;
// The longest quoted form: every kept character as \xNN, then "...".
inline constexpr size_t MaxLength = MaxChars * 4 + 3;

// Writes the quoted form of text into out, NUL-terminated, and returns its length. For places
// that must not allocate (the trace).
size_t Write(std::string_view text, char (&out)[MaxLength + 1]);

}  // namespace QuotedText

std::string Quoted(std::string_view text);
