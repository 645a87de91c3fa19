// The content component at the root of a level: collects the level's pieces once after the
// level is instantiated and answers where the finish is.
//
// Contract: PrepareLevelData runs once, right after the level's tree has initialised; lists
// keep hierarchy order. A level holds at least one finish marker; the last one is the finish.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class FinishPos;

class LevelInfo : public Component {
 public:
  std::vector<FinishPos*> finishPos;

  void PrepareLevelData();
  // World position of the last finish marker; the level's own position when it has none.
  Vec3 GetFinishPos() const;
  // Puts the runner at its restore position for a new attempt.
  void RerfeshLevel();
};
