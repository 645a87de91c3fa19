// The registry through which every part reaches the runner, and the restore point a failed
// attempt resumes from. The component sits on the parent of the runner; its state is static and
// is cleared when the registry object goes, so a fresh world starts empty.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class GamePlayer;

class MainPlayer : public Component {
 public:
  static Transform* thisTransform;
  static GamePlayer* init_player;
  // The last checkpoint passed, or the origin at the start of a level.
  static Vec3 RestorePosition;

  static GamePlayer* player() { return init_player; }
  static void ResetMainPlayers();
  static void SetPlayerRestorePosition(const Vec3& pos) { RestorePosition = pos; }

  void Awake() override;
  void OnDestroy() override;
};
