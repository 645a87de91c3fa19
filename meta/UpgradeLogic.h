// The menu's panel of three coin upgrades (0 the throw, 1 the fire rush, 2 the coin bonus),
// each from level 0 to MaxLevel; the run reads GameData::lvls. A level the player cannot
// afford is offered for a rewarded video, but only once the offer has been on screen for
// AdsDelay seconds, so a tap meant for the coin price does not start a video.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"

class Button;
class GameObject;
class Text;

class UpgradeLogic : public Component {
 public:
  static UpgradeLogic* Instance;
  static constexpr int Count = 3;
  static constexpr int MaxLevel = 99;
  static constexpr float AdsDelay = 1.5f;

  GameObject* obj_upgrade = nullptr;
  std::array<Text*, Count> text_lvl{};
  std::array<Text*, Count> text_price{};
  std::array<Button*, Count> but_upgrades{};
  int unlock_price = 0;
  int curID = 0;
  float ads_timer = 0.f;
  std::string loc_string;

  // The price of the level after `lvl`.
  static int GetUpgradePrice(int lvl);

  void Awake() override;
  void Update() override;

  void ShowUpgrade(bool value);
  void RefreshUpgrades();
  void UpgradeItem(int id);
  void AdsUpgradeCallback(bool result);
};
