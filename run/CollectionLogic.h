// The flights of the in-run display: a key icon when a key is picked up, a fire icon when a
// near miss earns a fire point, each to the slot of what was just gained. One key icon, reused
// (a second key restarts it toward the second slot); the fire icons taken in turn. All icons
// exist from the start and are never made during a run.
#pragma once

#include <vector>

#include "engine/Component.h"

class CollectionRect;
class Transform;

class CollectionLogic : public Component {
 public:
  static CollectionLogic* Instance;

  CollectionRect* key = nullptr;
  std::vector<CollectionRect*> fire;
  int fire_id = 0;
  // Slots of the in-run display: a key slot per key held (0..2), a fire slot per point (0..4).
  std::vector<Transform*> rect_key;
  std::vector<Transform*> rect_fire;

  void Awake() override;

  void CollectKey();
  // targetIcon: the fire-point count once this point is in.
  void CollectFire(int targetIcon);
  void StopCollections();
};
