/*
 * Release clears the link's owner before the copy is destroyed, so OnDestroy finds none and does
 * not call forget on it.
 */
#include "level/EnemyRagdollLink.h"

#include "presentation/GameLayers.h"

void EnemyRagdollLink::OnDestroy() {
  if (owner && forget) forget(*owner);
  owner = nullptr;
}

void EnemyRagdollLink::Release(GameObject* ragdoll) {
  if (!ragdoll) return;
  if (auto* link = ragdoll->GetComponent<EnemyRagdollLink>()) link->owner = nullptr;
}

void EnemyRagdollLink::SetRagdollLayer(Transform& t) {
  t.gameObject().layer = GameLayers::Ragdoll;
  for (Transform* c : t.children()) SetRagdollLayer(*c);
}
