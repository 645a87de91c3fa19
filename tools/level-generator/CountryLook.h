// The look of each of the twelve countries, made of our own colours and shapes: the season
// file's colours, and which scenery shapes line the lane.
#pragma once

#include <string>
#include <vector>

// Shapes the scenery builder knows how to make from primitives.
enum class Scenery { Tree, Pine, Birch, Palm, Cactus, Pyramid, Mesa, Mountain, House, Tower, Pagoda, Cherry };

struct CountryLook {
  std::string country;  // SeasonCountry name
  std::string sky, horizon, fog;
  int fogStart, fogEnd;
  std::string ground, road, roadLines;
  std::string accent;     // stands, checkpoint marker, signs
  std::string water;
  std::string foliage, trunk, stone, roof;
  std::vector<Scenery> scenery;  // first is the most common
  bool desert;            // tumbleweeds roll here
};

const CountryLook& LookOf(int country);
