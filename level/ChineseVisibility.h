// An object shown in one edition only: with shouldBeShown, only in the edition published in
// China; without, everywhere else. Decided once, when the object initialises.
#pragma once

#include "engine/Component.h"

class ChineseVisibility : public Component {
 public:
  bool shouldBeShown = false;

  void Awake() override;
};
