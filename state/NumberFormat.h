// Display text of the wallet's amounts: from 1000 on, digit groups of three separated by one
// space; smaller and negative values are plain decimal text.
#pragma once

#include <string>

namespace NumberFormat {
std::string UpdateNumber(int value);
// The same into a caller-owned buffer, for counters redrawn during a run: no allocation.
// Returns the text length; the text is always terminated and cut to fit.
int UpdateNumber(int value, char* out, int size);
}  // namespace NumberFormat
