// The flags of the twelve countries, in SeasonCountry order, painted from simple shapes: stripes,
// a canton of stars, Nordic crosses, a saltire, a disc, rays, a maple leaf. The world's flag
// textures and the sheet's flag icons are both painted from here, so they always agree.
#pragma once

#include "flow/SeasonCountry.h"

struct FlagColors {
  const char* name;
  unsigned stripes[3];  // the field, top to bottom; the shapes are painted over it
};

inline constexpr FlagColors kFlags[SeasonCountryCount] = {
    {"us", {0xb22234, 0xffffff, 0x3c3b6e}},       {"canada", {0xd52b1e, 0xffffff, 0xd52b1e}},
    {"finland", {0xffffff, 0xffffff, 0xffffff}},  {"egypt", {0xce1126, 0xffffff, 0x000000}},
    {"belarus", {0xc8313e, 0xc8313e, 0x4aa657}},  {"florida", {0xffffff, 0xffffff, 0xffffff}},
    {"arizona", {0xce5c17, 0xfed700, 0x002868}},  {"iceland", {0x02529c, 0x02529c, 0x02529c}},
    {"japan", {0xffffff, 0xffffff, 0xffffff}},    {"germany", {0x000000, 0xdd0000, 0xffce00}},
    {"austria", {0xed2939, 0xffffff, 0xed2939}},  {"norway", {0xba0c2f, 0xba0c2f, 0xba0c2f}},
};

// The colour (0xRRGGBB) of a country's flag at (u, v): u 0..1 left to right, v 0..1 top to
// bottom, over a flag of the given width-to-height ratio (so discs stay round on any box).
unsigned FlagColorAt(int country, float u, float v, float aspect = 1.5f);
