// The level's reset hook: a list of operations on level objects (restore a trap, re-arm a
// checkpoint block, show an object...) that the level reset runs when the hook lies far enough
// ahead of the restart point.
//
// Contract: the operations are bound once, when the level is built, to components of objects of
// the same level, which live and die with the hook. A binding whose object or operation the
// game does not have is not bound, so a reset never meets it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"

class ObjectReset : public Component {
 public:
  // One bound operation: op, or boolOp run with value.
  struct Event {
    Component* target = nullptr;
    OpFn op = nullptr;
    BoolOpFn boolOp = nullptr;
    bool value = false;
  };

  std::vector<Event> objEvent;
  float init_pos = 0.f;

  void Awake() override;

  // Binds the named operation of the first component of target that offers it (one taking a
  // bool when value is given); false when none does.
  bool Bind(GameObject& target, std::string_view operation, std::optional<bool> value);
  // Runs every bound operation, in order, when pos is below init_pos; true when it did.
  bool ResetObject(float pos);
};
