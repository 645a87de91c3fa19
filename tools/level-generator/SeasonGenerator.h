// Builds one season resource ("Levels/season<N>"): the country's colours and the scenery
// along both sides of the lane (terrain, stands, water, and the country's shapes made of
// primitives), long enough for the season's longest level and its end zone.
#pragma once

#include <cstdint>
#include <string>

#include "ContentJson.h"
#include "CountryLook.h"
#include "engine/Rng.h"

class SeasonGenerator {
 public:
  using Json = ContentJson::Json;
  SeasonGenerator(uint64_t seed, int season);
  Json Build();

 private:
  Json Template(Scenery shape);
  void Terrain(Json& scenery, float zEnd);
  void Shapes(Json& scenery, float zEnd);
  Json Look() const;

  Rng rng_;
  int season_;
  const CountryLook& look_;
};
