/*
 * Switches the whole owning object, so its children go with it.
 */
#include "level/ObjectHide.h"

#include "engine/GameObject.h"

void ObjectHide::ObjectStatus(bool value) { gameObject().SetActive(value); }
