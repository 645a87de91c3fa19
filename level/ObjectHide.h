// A switch the level content binds to its events: shows or hides its own object (a group of
// coins the reset brings back, say).
#pragma once

#include "engine/Component.h"

class ObjectHide : public Component {
 public:
  void ObjectStatus(bool value);

  EZ_BOOL_OPS(ObjectHide, EZ_BOOL_OP(ObjectStatus))
};

// The same switch under the second name the content uses.
class ObjectHide2 : public ObjectHide {};
