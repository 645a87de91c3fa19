#include "level/EnemyRagdollLink.h"

#include "level/GameEnemy.h"

void EnemyRagdollLink::OnDestroy() {
  if (owner) owner->ForgetRagdoll();
  owner = nullptr;
}
