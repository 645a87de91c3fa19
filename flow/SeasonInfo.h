// The component at the root of a season's scenery: which country the season is set in.
#pragma once

#include "engine/Component.h"
#include "flow/SeasonCountry.h"

class SeasonInfo : public Component {
 public:
  SeasonCountry country = SeasonCountry::us;
};
