/*
 * Turns KeyTaken and FireCollected into icon flights: a handler finds the slot for the count now
 * in GameData and passes its position to a CollectionRect. The count has to be raised before the
 * event arrives, as it alone picks the slot.
 */
#include "run/CollectionLogic.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "level/RunEvents.h"
#include "run/CollectionRect.h"
#include "runner/RunnerEvents.h"
#include "state/GameData.h"

CollectionLogic* CollectionLogic::Instance = nullptr;

namespace {
// The slot of the n-th item held (1-based), or null when the display has none for it.
Transform* Slot(const std::vector<Transform*>& slots, int n) {
  return n >= 1 && size_t(n) <= slots.size() ? slots[size_t(n - 1)] : nullptr;
}
}  // namespace

void CollectionLogic::Awake() {
  world().RegisterSlot(Instance, this);
  world().events.On<KeyTaken>(*this, [](CollectionLogic& c, KeyTaken&) { c.CollectKey(); });
  world().events.On<FireCollected>(*this, [](CollectionLogic& c, FireCollected& e) { c.CollectFire(e.fires); });
}

void CollectionLogic::CollectKey() {
  Transform* slot = Slot(rect_key, GameData::data->keys);
  if (key && slot) key->RunCollection(slot->position(), 0);
}

void CollectionLogic::CollectFire(int targetIcon) {
  if (fire.empty()) return;
  CollectionRect* icon = fire[size_t(fire_id)];
  // The turn passes on before the null checks, so an empty entry still uses one up. With 3 icons
  // fire_id runs 0, 1, 2, 0.
  fire_id = (fire_id + 1) % int(fire.size());
  Transform* slot = Slot(rect_fire, GameData::data->fires);
  if (icon && slot) icon->RunCollection(slot->position(), targetIcon);
}

void CollectionLogic::StopCollections() {
  for (CollectionRect* icon : fire)
    if (icon) icon->StopCollection();
  if (key) key->StopCollection();
}
