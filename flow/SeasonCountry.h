// The country of a season, by value; indexes the per-country flags and pictures.
#pragma once

enum class SeasonCountry {
  us = 0,
  canada = 1,
  finland = 2,
  egypt = 3,
  belarus = 4,
  florida = 5,
  arizona = 6,
  iceland = 7,
  japan = 8,
  germany = 9,
  austria = 10,
  norway = 11,
};

inline constexpr int SeasonCountryCount = 12;
