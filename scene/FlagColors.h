// The flags of the twelve countries, in SeasonCountry order: three horizontal stripes each. The
// world's flag textures and the sheet's flag icons are both painted from this table.
#pragma once

#include "flow/SeasonCountry.h"

struct FlagColors {
  const char* name;
  unsigned stripes[3];  // top to bottom
};

inline constexpr FlagColors kFlags[SeasonCountryCount] = {
    {"us", {0xb22234, 0xffffff, 0x3c3b6e}},       {"canada", {0xd52b1e, 0xffffff, 0xd52b1e}},
    {"finland", {0xffffff, 0x003580, 0xffffff}},  {"egypt", {0xce1126, 0xffffff, 0x000000}},
    {"belarus", {0xc8313e, 0xc8313e, 0x4aa657}},  {"florida", {0xffffff, 0xbf0a30, 0xffffff}},
    {"arizona", {0xce5c17, 0xfed700, 0x002868}},  {"iceland", {0x02529c, 0xdc1e35, 0x02529c}},
    {"japan", {0xffffff, 0xbc002d, 0xffffff}},    {"germany", {0x000000, 0xdd0000, 0xffce00}},
    {"austria", {0xed2939, 0xffffff, 0xed2939}},  {"norway", {0xba0c2f, 0x00205b, 0xba0c2f}},
};
