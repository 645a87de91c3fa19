// A group of seasonal anchors in a level. The level dresses every group when an event is on;
// the group then folds its props' meshes into static batches and stays off.
//
// Contract: the anchors are the active EventDecoration components at or below the group when
// it initialises; anchors activated later are not dressed.
#pragma once

#include <vector>

#include "engine/Component.h"

class EventDecoration;

class EventDecorationLogic : public Component {
 public:
  std::vector<EventDecoration*> eventDecorations;

  void Awake() override;
  void ActivateHalloween();
  void ActivateChristmas();
  // Batches the group's static meshes for drawing, then disables the group.
  void Combine();
};
