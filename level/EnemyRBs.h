// The holder of every defender's ragdoll copy, outside the level content so that knocked-over
// ragdolls fly freely. Emptied each time a season is prepared.
#pragma once

#include <vector>

#include "engine/Component.h"

class EnemyRBs : public Component {
 public:
  static EnemyRBs* Instance;
  static Transform* thisTransform;

  std::vector<Transform*> objs;

  void Awake() override;
  void OnDestroy() override;
  // Destroys every ragdoll copy at the end of this frame.
  void ResetEnemyRBs();
};
