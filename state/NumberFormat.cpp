/*
 * Prints the value as plain decimal, then copies it character by character, inserting spaces; the
 * string version wraps the buffer version.
 */
#include "state/NumberFormat.h"

#include <cstdio>

namespace NumberFormat {

int UpdateNumber(int value, char* out, int size) {
  if (size <= 0) return 0;
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", value);
  int len = 0;
  // For 1234567, n is 7, so spaces precede digits 1 and 4: 1 234 567.
  for (int i = 0; i < n && len < size - 1; ++i) {
    // Grouping applies only from 1000 on, where every character is a digit.
    if (value >= 1000 && i > 0 && (n - i) % 3 == 0) {
      out[len++] = ' ';
      if (len == size - 1) break;
    }
    out[len++] = digits[i];
  }
  out[len] = '\0';
  return len;
}

std::string UpdateNumber(int value) {
  char buf[24];
  const int len = UpdateNumber(value, buf, sizeof buf);
  return std::string(buf, size_t(len));
}

}  // namespace NumberFormat
