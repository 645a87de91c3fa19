// The reward gift: a bar towards one promised prize that every won run fills by 20 points. The
// prize (a locked coin skin of the body or the ball, a coins pack or a gems pack) is drawn when
// a bar starts and kept in GameData.cur_reward with the bar in cur_reward_progress, so it
// survives restarts; at 100 the action button hands it over and the next won run draws anew.
// While the bar is short a rewarded video fills it at once.
//
// The screen (RewardGift) is the first step after a won run's results: the bar always animates
// from 0 up to the stored value, then either the prize is revealed (full) or the video offer
// comes with Continue 0.3 s later.
#pragma once

#include <array>

#include "engine/Component.h"
#include "meta/ProgressLogic.h"

class Animator;
class Button;
class Image;
class Slider;
class Text;

class RewardGift : public Component {
 public:
  static RewardGift* Instance;

  enum RewardType { body = 0, ball = 1, coins_pack = 2, gems_pack = 3 };

  static constexpr const char* AddPercentPlacement = "rewardedAddPercent";
  static constexpr float ProgressSpeed = 150.f;  // percentage points per second
  static constexpr float SkipDelay = 0.3f;

  int cur_reward = -1;
  int cur_reward_value = -1;
  float cur_progress = 0.f;
  bool animateProgress = false;
  bool isDone = false;
  bool isReadyToNext = false;

  Image* img_reward = nullptr;
  Animator* anim_reward = nullptr;
  Slider* slider_progress = nullptr;
  Animator* anim_slider = nullptr;
  Text* text_progress = nullptr;
  Button* but_offer = nullptr;
  Animator* anim_offer = nullptr;
  Text* text_offer = nullptr;
  Button* but_action = nullptr;
  Animator* anim_action = nullptr;
  Text* text_action = nullptr;
  Animator* anim_desc = nullptr;
  Text* text_desc = nullptr;
  // [0] coins pack, [1] gems pack.
  std::array<SpriteLook, 2> spr_icons;

  void Awake() override;
  void Update() override;

  void Show();
  void CalculateReward(int init);
  void CalculateRewardValue();
  void RefreshProgress();
  void UpdateHUD(bool completed);
  void ProgressDone();
  void GetOffer();
  void AdsAddPercentCallBack(bool result);
  void ActivateOffer();
  void ShowOfferSkip();
  void Action();

  // The trace's name of a prize kind.
  static const char* KindName(int type);

  EZ_OPS(RewardGift, EZ_OP(GetOffer), EZ_OP(ShowOfferSkip), EZ_OP(Action))

 private:
  void HandOver();
};
