// The bonus chest game: three keys collected in runs open it after the results. The player
// opens chests one key at a time; a chest holds coins, gems or, with odds that rise with each
// chest opened, the top prize shown above them (a locked coin skin, a coins pack or a gems
// pack), which can be won once per game. When the keys run out a rewarded video buys three more
// once; six chests at most, then Continue goes on with the results.
//
// Screens: BonusGamePreview (the chest picture and its button) and BonusGameChests (the top
// prize, the chests, the key row, the extra-keys offer and Continue). The chest buttons are
// content; each chest's animator, images ([0] the chest, [1] the content icon) and amount text
// are collected from it on initialisation.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "meta/ProgressLogic.h"

class Animator;
class Button;
class Image;
class Text;

class BonusGame : public Component {
 public:
  static BonusGame* Instance;

  enum RewardType { coins = 0, gems = 1, top_prize = 2 };
  enum TopPrizeType { body = 0, ball = 1, coins_pack = 2, gems_pack = 3 };

  static constexpr const char* GetKeysPlacement = "rewardedGetKeys";
  static constexpr int Keys = 3;
  static constexpr int MaxChests = 6;
  static constexpr float SkipDelay = 0.3f;

  int select_number = 0;
  int keys_count = 0;
  int chance = 0;
  int cur_reward = coins;
  int cur_reward_value = 0;
  int cur_top_prize = coins_pack;
  int cur_top_prize_value = 0;
  bool top_prize_opened = false;
  bool isReadyToNext = false;

  std::vector<Button*> but_chests;
  std::vector<Animator*> anim_chests;
  std::vector<std::array<Image*, 2>> img_chests;
  std::vector<Text*> text_chests_info;
  Animator* anim_chest_icon = nullptr;
  std::vector<Image*> img_keys;
  std::array<SpriteLook, 2> spr_keys;    // [0] available, [1] used
  Animator* anim_keys = nullptr;
  Image* img_top_prize = nullptr;
  Text* text_top_prize_info = nullptr;
  std::array<SpriteLook, 3> spr_chests;  // [0] closed, [1] opened, [2] the top prize's
  std::array<SpriteLook, 4> spr_icons;   // [0] coins, [1] gems, [2] coins pack, [3] gems pack
  Button* but_offer = nullptr;
  Animator* anim_but_offer = nullptr;
  Button* but_continue = nullptr;
  Animator* anim_but_continue = nullptr;
  Text* text_offer_skip = nullptr;
  Text* text_action = nullptr;

  void Awake() override;

  void Show();
  void GetReward();
  void SelectChest(int chestID);
  void GetOffer();
  void AdsGetKeysCallBack(bool result);
  void ActivateOffer();
  void ShowOfferSkip();
  void Continue();
  void UpdateKeys();
  void UpdateTopPrizeValue();
  void PrepareReward(int chestID);
  void UpdateChest(int chestID);

  // The trace's name of what a chest held.
  const char* PrizeName() const;

  EZ_OPS(BonusGame, EZ_OP(GetReward), EZ_OP(GetOffer), EZ_OP(ShowOfferSkip), EZ_OP(Continue))

 private:
  void GiveCoins(int count, const Vec3& from);
  void GiveGems(int count, const Vec3& from);
  void GiveTopPrize(const Vec3& from);
};
