/*
 * Looks up operations by name once, in Bind, and keeps the found function pointers with their
 * component, so ResetObject only has to call them in binding order.
 */
#include "level/ObjectReset.h"

#include <memory>

#include "engine/GameObject.h"

void ObjectReset::Awake() { init_pos = transform().position().z; }

bool ObjectReset::Bind(GameObject& target, std::string_view operation, std::optional<bool> value) {
  for (const std::unique_ptr<Component>& c : target.components()) {
    Event e;
    e.target = c.get();
    // A given value restricts the search to bool operations, so a stored event has just one of op
    // and boolOp set.
    if (value) {
      e.boolOp = c->FindBoolOp(operation);
      e.value = *value;
    } else {
      e.op = c->FindOp(operation);
    }
    if (e.op || e.boolOp) {
      objEvent.push_back(e);
      return true;
    }
  }
  return false;
}

bool ObjectReset::ResetObject(float pos) {
  // Strict: a hook exactly at pos stays as it is.
  if (pos >= init_pos) return false;
  for (const Event& e : objEvent) {
    if (e.op)
      e.op(*e.target);
    else
      e.boolOp(*e.target, e.value);
  }
  return true;
}
