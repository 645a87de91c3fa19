// The pushable props a level's content places, where they stand and how near a body must pass
// to touch one.
#pragma once

#include <string>
#include <vector>

struct LevelProp {
  std::string id;
  std::string kind;  // BonusCube, BonusSphere, Tumbleweed
  double x = 0, y = 0, z = 0;
  // Lateral distance from the prop's centre within which the runner's centre surely touches it:
  // half its smallest footprint plus a runner's half width, kept short of a grazing contact.
  double reach = 0;
  double half_height = 0;
};

namespace LevelProps {
// levels/lvlN.json under contentDir. A level without props gives an empty list; a file that
// cannot be read or parsed sets `error`.
std::vector<LevelProp> Read(const std::string& contentDir, int level, std::string& error);
}  // namespace LevelProps
