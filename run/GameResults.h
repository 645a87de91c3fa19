// The results after every run that reaches an end: the touchdown's ball at rest after a won
// level, or the fail screen's skip after the last heart. Advances the level after a win, adjusts
// the difficulty, turns the hearts left into stars, counts the coin reward up on screen, applies
// the landing circle's multiplier and makes one rewarded-video offer (more coins after a win,
// skipping the level after a fail). Moving on passes the reward gift and the bonus chest game
// when due, then an interstitial when one is available, and returns to the menu.
//
// The panel (screen GameResults): anims [0] result banner, [1] stars row, [2] reward counter,
// [3] multiplier badge; one heart and one star per heart slot, stacked. Every step is a named
// operation scheduled on scaled time.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Animator;
class Button;
class GameObject;
class Image;
class Text;
class Transform;

class GameResults : public Component {
 public:
  static GameResults* Instance;

  enum class OfferType { get_double = 0, loose = 1 };

  static constexpr const char* DoublePlacement = "rewardedGetDouble";
  static constexpr const char* SkipLevelPlacement = "rewardedLooseBonus";
  static constexpr float PanelDelay = 0.1f;
  static constexpr float StarsDelay = 0.5f;
  static constexpr float StarStep = 0.15f;
  static constexpr float RewardDelay = 0.5f;
  static constexpr float CountedDelay = 0.15f;
  static constexpr float SkipDelay = 0.3f;
  static constexpr float CountFirst = 0.1f;
  static constexpr float CountStep = 0.025f;
  static constexpr float MenuDelay = 1.f;
  // The five-fold offer pays this many times the reward on top of it.
  static constexpr int ChaseOfferFactor = 4;

  std::vector<Animator*> anims;
  std::vector<Animator*> anim_hearts;
  std::vector<Animator*> anim_stars;
  // Taken from the animators' objects on initialisation.
  std::vector<Image*> img_hearts;
  std::vector<Image*> img_stars;
  Text* text_result = nullptr;
  Text* text_reward = nullptr;
  Text* text_reward_mul = nullptr;
  Text* text_offer = nullptr;
  Text* text_offer_skip = nullptr;
  GameObject* img_reward_highlight = nullptr;
  Button* but_offer = nullptr;
  Button* but_next = nullptr;
  // Taken from the buttons on initialisation.
  Animator* anim_offer = nullptr;
  Animator* anim_next = nullptr;
  Transform* trans_reward = nullptr;

  bool result = false;
  int val_reward = 0;
  int cur_reward = 0;
  int add_reward = 1;
  int offer_reward = 0;
  int starsID = 0;
  OfferType cur_offer = OfferType::get_double;
  bool isReadyToNext = false;
  bool isRewardGiftShown = false;
  bool isRewardMul = false;
  bool isOffer = false;
  bool is5xReward = false;

  void Awake() override;

  void ShowResults();
  void NextLevel();
  void GetOffer();
  void SkipOffer();
  void ActivateOffer();
  void ResultRewards();
  void AddReward(int count);

  // The coins a run earns before the multiplier: coins and knock-downs, plus the coin-bonus
  // upgrade's share, in single precision and truncated as the shipped game computes it.
  static int RewardFor(int coins, int kicks, int bonusLevel);
  // The multiplier applied to a reward, truncated toward zero.
  static int Multiplied(float multiply, int reward);

  void FinishDelay();
  void ShowAnimFinish();
  void ShowAnimStars();
  void ShowAnimStarsGo();
  void ShowAnimReward();
  void ShowAnimRewardMul();
  void ShowAnimOffer();
  void ShowAnimOfferSkip();
  void AddRewardGo();
  void LoadMenu();

  EZ_OPS(GameResults, EZ_OP(GetOffer), EZ_OP(SkipOffer), EZ_OP(FinishDelay), EZ_OP(ShowAnimFinish),
         EZ_OP(ShowAnimStars), EZ_OP(ShowAnimStarsGo), EZ_OP(ShowAnimReward), EZ_OP(ShowAnimRewardMul),
         EZ_OP(ShowAnimOffer), EZ_OP(ShowAnimOfferSkip), EZ_OP(AddRewardGo), EZ_OP(LoadMenu))

 private:
  void Counted();
  void OfferClosed(bool watched);
  void LoadMenuAfterWait();
  void TraceResults() const;

  int difficultyBefore_ = 0;
  // The heart and star icons' own colours as laid out, which the hearts left tint.
  std::vector<Vec4> heartFaces_, starFaces_;
};
