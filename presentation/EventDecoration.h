// An anchor in a level where one seasonal prop goes: each activation copies a prop of that
// event from the skin catalogue under the anchor and grows the anchor by a random factor, so
// the props of a level differ in kind and size.
#pragma once

#include "engine/Component.h"

class EventDecoration : public Component {
 public:
  void ActivateHalloween();
  void ActivateChristmas();
};
