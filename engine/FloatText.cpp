#include "engine/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace FloatText {

bool Parse(std::string_view s, float& out) {
  if (s.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+') return false;
  const std::string_view digits = s[0] == '-' ? s.substr(1) : s;
  if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return false;
  if (!digits.empty() && (std::isspace(static_cast<unsigned char>(digits[0])) || digits[0] == '+' || digits[0] == '-'))
    return false;
  char small[64];
  std::string large;
  const char* text = small;
  if (s.size() < sizeof small) {
    s.copy(small, s.size());
    small[s.size()] = '\0';
  } else {
    large.assign(s);
    text = large.c_str();
  }
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(text, &end);
  if (end != text + s.size()) return false;
  // Out of range is an overflow or an underflow to zero; a subnormal result is a value.
  if (errno == ERANGE && (std::isinf(v) || v == 0.f)) return false;
  out = v;
  return true;
}

size_t WriteShortest(float v, char (&out)[32]) {
  if (std::isnan(v) || std::isinf(v)) return size_t(std::snprintf(out, sizeof out, "%g", double(v)));
  // Scientific: %e at increasing precision; the first that reads back is the shortest and,
  // correctly rounded, the nearest of that length. Nine digits always do.
  char sci[32];
  int sciLength = 0;
  for (int digits = 1; digits <= 9; ++digits) {
    sciLength = std::snprintf(sci, sizeof sci, "%.*e", digits - 1, double(v));
    if (std::strtof(sci, nullptr) == v) break;
  }
  // Fixed, with as few decimals as read back, wins when no longer (a whole number prints
  // every one of its digits, as to_chars does).
  char fixed[64];
  for (int decimals = 0; decimals < sciLength; ++decimals) {
    const int length = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(v));
    if (length > sciLength) break;
    if (std::strtof(fixed, nullptr) == v) {
      std::memcpy(out, fixed, size_t(length) + 1);
      return size_t(length);
    }
  }
  std::memcpy(out, sci, size_t(sciLength) + 1);
  return size_t(sciLength);
}

}  // namespace FloatText
