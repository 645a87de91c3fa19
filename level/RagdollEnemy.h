// A visibility hook: shows its defender's ragdoll copy while its object is seen by a camera
// and hides it when not.
#pragma once

#include "engine/Component.h"

class GameEnemy;

class RagdollEnemy : public Component {
 public:
  GameEnemy* gameEnemy = nullptr;

  void Awake() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};
