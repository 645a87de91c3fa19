// Floats to and from text the same way with every standard library: libc++ 13 has no float
// std::from_chars / std::to_chars, so these are built on the C library, with the grammar of
// from_chars' general format (an optional '-', decimal digits, an optional exponent, or
// inf / nan; no leading space, '+' or hexadecimal) and to_chars' shortest round trip.
#pragma once

#include <cstddef>
#include <string_view>

namespace FloatText {

// Reads the whole of text as a float; false when any of it is not part of the number or the
// value is beyond a float's range.
bool Parse(std::string_view text, float& out);
// Writes the shortest text that reads back as v, as to_chars does: the fewest digits, fixed
// notation unless scientific is shorter, a whole number with all its digits; NUL-terminated.
// Returns its length.
size_t WriteShortest(float v, char (&out)[32]);

}  // namespace FloatText
