// A teammate as the level's pieces meet it: a jump pad throws it up, the finish stops it. The
// runner's teammates (GameTeammate) are the ones.
#pragma once

#include "engine/Component.h"

class Teammate : public Component {
 public:
  virtual void TeammateJump(float jumpForce) = 0;
  virtual void TeammateKick(bool isKick) = 0;
};
