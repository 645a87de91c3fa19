// The shop: free coins and gems for rewarded videos within today's allowance (GameData::
// free_coins, free_gems; refilled by the day counter when the menu is next prepared). Both
// layouts, the standard one and the China edition's, are updated alike; which one shows is
// the edition's.
//
// The offer buttons are the only guard on the allowance: GetCoins and GetGems do not look at
// it, UpdateShop disables a button whose allowance is used up.
#pragma once

#include <string>

#include "engine/Component.h"

class Button;
class Text;

class ShopLogic : public Component {
 public:
  static ShopLogic* Instance;
  static constexpr int FreeCoins = 150;
  static constexpr int FreeGems = 5;

  Button* but_freeCoins = nullptr;
  Button* but_freeGems = nullptr;
  Text* text_freeCoins = nullptr;
  Text* text_freeGems = nullptr;
  Text* text_freeCoinsDesc = nullptr;
  Text* text_freeGemsDesc = nullptr;
  Button* but_freeCoins_ch = nullptr;
  Button* but_freeGems_ch = nullptr;
  Text* text_freeCoins_ch = nullptr;
  Text* text_freeGems_ch = nullptr;
  Text* text_freeCoinsDesc_ch = nullptr;
  Text* text_freeGemsDesc_ch = nullptr;
  std::string loc_string;

  void Awake() override;

  void ShowShop();
  void UpdateShop();
  void GetCoins();
  void GetGems();
  void AdsFreeCoinsCallback(bool result);
  void AdsFreeGemsCallback(bool result);
  void SelectClose();

  EZ_OPS(ShopLogic, EZ_OP(GetCoins), EZ_OP(GetGems), EZ_OP(SelectClose))

 private:
  // One offer in both layouts: buttons live while videos are left, the label, and the
  // description "<term> left/perDay".
  struct Offer {
    Button* button;
    Button* button_ch;
    Text* label;
    Text* label_ch;
    Text* desc;
    Text* desc_ch;
  };
  void ShowOffer(const Offer& offer, int left, int perDay, const char* descTerm);
};
