// Sits on the root of a defender's ragdoll copy and tells its defender when the copy goes
// (EnemyRBs empties the holder at every season preparation, also while the same level stays
// loaded), so the defender never touches a destroyed copy and builds a new one.
#pragma once

#include "engine/Component.h"

class GameEnemy;

class EnemyRagdollLink : public Component {
 public:
  GameEnemy* owner = nullptr;
  void OnDestroy() override;
};
