#include "level/EnemyRBs.h"

#include "engine/GameObject.h"
#include "engine/World.h"

EnemyRBs* EnemyRBs::Instance = nullptr;
Transform* EnemyRBs::thisTransform = nullptr;

namespace {
void Collect(Transform& t, std::vector<Transform*>& out) {
  out.push_back(&t);
  for (Transform* c : t.children()) Collect(*c, out);
}
}  // namespace

void EnemyRBs::Awake() {
  world().RegisterSlot(Instance, this);
  thisTransform = &transform();
}

void EnemyRBs::OnDestroy() {
  if (thisTransform == &transform()) thisTransform = nullptr;
}

void EnemyRBs::ResetEnemyRBs() {
  objs.clear();
  Collect(transform(), objs);
  // Destroying a copy takes its bones with it; the rest of the list goes along.
  for (size_t i = 1; i < objs.size(); ++i)
    if (objs[i]->parent() == &transform()) world().Destroy(objs[i]->gameObject());
}
