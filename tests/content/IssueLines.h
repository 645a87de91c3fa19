// The level format's findings as the one-line texts the tools print, for matching in tests.
#pragma once

#include <string>
#include <vector>

#include "flow/LevelFormat.h"

inline std::vector<std::string> Lines(const std::vector<LevelIssue>& issues) {
  std::vector<std::string> out;
  for (const auto& i : issues) out.push_back(i.Line());
  return out;
}
