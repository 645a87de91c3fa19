// The scene's pools of bursts, one per breakable kind: the bursts of kind k are the active Break
// components under trans_breaks[k], in hierarchy order. BreakObject plays the kind's next burst
// in cyclic order, so a pool of n shows at most n at once and the n+1-th break restarts the
// oldest. Nothing is created or allocated while breaking.
#pragma once

#include <vector>

#include "engine/Component.h"

class Break;
class Transform;

class BreakManager : public Component {
 public:
  static BreakManager* Instance;

  struct Breaks {
    std::vector<Break*> part;
  };

  // One placement per kind, set by the scene.
  std::vector<Transform*> trans_breaks;
  std::vector<Breaks> breaks;
  std::vector<int> breakID;

  void Awake() override;

  // Plays one burst of kind break_id at trans; an unknown or empty kind is reported and plays
  // nothing.
  void BreakObject(const Transform& trans, int break_id);
};
