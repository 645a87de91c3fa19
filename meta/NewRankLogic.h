// Turns the total stars into a rank; when the rank rises, shows the new-rank screen, whose
// button hands out the rank's reward: ball skin number = rank.
#pragma once

#include <string>

#include "engine/Component.h"

class Image;
class Text;

class NewRankLogic : public Component {
 public:
  static NewRankLogic* Instance;

  Image* img_gift = nullptr;
  Text* text_rank = nullptr;
  std::string loc_string;

  // The rank of a star total and the stars collected inside it; the last rank absorbs all
  // further stars.
  static int RankOf(int stars, int& remaining);

  void Awake() override;
  void PrepareRank();
  void ShowNewRank();
  void GetReward();

  EZ_OPS(NewRankLogic, EZ_OP(GetReward))
};
