#include "engine/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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
  // %g at increasing precision: the first that reads back is the shortest, and being
  // correctly rounded it is the nearest decimal of that length. Nine digits always do.
  int n = 0;
  for (int precision = 1; precision <= 9; ++precision) {
    n = std::snprintf(out, sizeof out, "%.*g", precision, double(v));
    if (std::strtof(out, nullptr) == v || std::isnan(v)) break;
  }
  return size_t(n);
}

}  // namespace FloatText
