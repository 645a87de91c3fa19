/*
 * Finds the nearest GameEnemy among its ancestors, starting at the parent, and passes each
 * visibility change on to it.
 */
#include "level/RagdollEnemy.h"

#include "engine/GameObject.h"
#include "level/GameEnemy.h"

void RagdollEnemy::Awake() {
  for (Transform* t = transform().parent(); t && !gameEnemy; t = t->parent())
    gameEnemy = t->gameObject().GetComponent<GameEnemy>();
}

void RagdollEnemy::OnBecameVisible() {
  if (gameEnemy) gameEnemy->ActiveRagdoll(true);
}

void RagdollEnemy::OnBecameInvisible() {
  if (gameEnemy) gameEnemy->ActiveRagdoll(false);
}
