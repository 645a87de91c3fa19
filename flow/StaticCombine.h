// Merges the static meshes below its object into one draw batch per material, then disables
// itself. The level loader adds it after the subtree's own components, so copies placed by
// ObjectInstance below it exist by the time it initialises.
#pragma once

#include "engine/Component.h"

class StaticCombine : public Component {
 public:
  void Awake() override;
  int batches() const { return batches_; }

 private:
  int batches_ = 0;
};
