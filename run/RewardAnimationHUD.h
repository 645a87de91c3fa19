// The reward fly-in: a burst of coin or gem icons from the place of a win to the wallet's
// counter, which counts up as they land. Two fixed pools (their sizes cap a burst); a new burst
// restarts icons that are still flying. Decoration only: the caller credits the wallet itself,
// right after the burst starts, and the counter ends on the wallet's balance when the last icon
// of its kind lands (so a credit made with no burst of its own, like the multiplier's, shows
// too).
//
// Positions are in the icons' layer: reference units from the screen's centre (PlaceOf turns
// any laid-out UI element into one). The screen stays shown; the counters are on only while
// icons fly.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class GameObject;
class RewardAnimationIcon;
class Text;
class Transform;
class UIRect;

class RewardAnimationHUD : public Component {
 public:
  static RewardAnimationHUD* Instance;

  static constexpr int Coins = 0, Gems = 1;

  std::vector<RewardAnimationIcon*> reward_coins;
  std::vector<RewardAnimationIcon*> reward_gems;
  // The layer the icons fly in; the counters, [0] coins, [1] gems, each with its label.
  UIRect* layer = nullptr;
  std::array<GameObject*, 2> counters{};
  std::array<Text*, 2> text_counters{};
  // What each counter shows, and how many icons of its kind are in the air.
  std::array<int, 2> shown{};
  std::array<int, 2> flying{};

  void Awake() override;
  void Start() override;

  void ShowRewardCoins(int count, const Vec3& pos);
  void ShowRewardGems(int count, const Vec3& pos);
  // Where a laid-out UI element's pivot lies in the icons' layer.
  Vec3 PlaceOf(const Transform& element) const;
  // An icon of `kind` landed carrying `amount`.
  void Landed(int kind, int amount);

 private:
  void Burst(int kind, std::vector<RewardAnimationIcon*>& pool, int count, const Vec3& pos);
  void ShowCounter(int kind);
  int Balance(int kind) const;
};
