/*
 * Offers free coins and gems for rewarded videos. ShowShop opens the screen, and UpdateShop writes
 * both offers from the saved allowances. A tap reaches GetCoins or GetGems, which request the
 * video; its callback uses up one claim, pays the currency and redraws the offers.
 */
#include "meta/ShopLogic.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/MainMenu.h"
#include "presentation/AudioManager.h"
#include "run/RewardAnimationHUD.h"
#include "run/UIManager.h"
#include "services/AdsManager.h"
#include "state/CurrencyManager.h"
#include "state/DaysManager.h"
#include "state/GameData.h"

ShopLogic* ShopLogic::Instance = nullptr;

namespace {
constexpr const char* CoinsPlacement = "rewardedFreeCoins";
constexpr const char* GemsPlacement = "rewardedFreeGems";

void TapSound(int id) {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(id);
}

// The fly-in starts from the offer of the layout on screen.
const Button& VisibleButton(const Button* standard, const Button* china) {
  // standard is dereferenced unchecked, so callers test it first. china may be null and counts
  // only while it is active in the hierarchy.
  return china && china->gameObject().activeInHierarchy() ? *china : *standard;
}
}  // namespace

void ShopLogic::Awake() { world().RegisterSlot(Instance, this); }

void ShopLogic::ShowShop() {
  UIManager::ShowUI(UIManager::id::Shop, false);
  if (AdsManager* ads = AdsManager::Instance) {
    // Both placements are reported on each opening, even when an allowance is used up.
    ads->ButtonShown(CoinsPlacement);
    ads->ButtonShown(GemsPlacement);
  }
  UpdateShop();
}

void ShopLogic::UpdateShop() {
  const GameData& g = *GameData::data;
  ShowOffer({but_freeCoins, but_freeCoins_ch, text_freeCoins, text_freeCoins_ch, text_freeCoinsDesc,
             text_freeCoinsDesc_ch},
            g.free_coins, DaysManager::FreeCoinsPerDay, "iap_todayfreecoins");
  ShowOffer({but_freeGems, but_freeGems_ch, text_freeGems, text_freeGems_ch, text_freeGemsDesc,
             text_freeGemsDesc_ch},
            g.free_gems, DaysManager::FreeGemsPerDay, "iap_todayfreegems");
}

// With left = 2 and perDay = 3 the buttons are live, the label is the Get term behind a sprite,
// and the description ends in 2/3. With left = 0 the buttons go dead and the label is the OutStock
// term. Widgets of either layout may be null.
void ShopLogic::ShowOffer(const Offer& o, int left, int perDay, const char* descTerm) {
  const Localization& loc = world().localization();
  const bool stock = left > 0;
  for (Button* b : {o.button, o.button_ch})
    if (b) b->interactable = stock;
  loc_string = stock ? "Get" : "OutStock";
  const std::string label =
      stock ? "<sprite=2>" + std::string(loc.Get(loc_string)) : std::string(loc.Get(loc_string));
  // The member is reused for the second lookup, so the label has to be built before this line.
  loc_string = descTerm;
  const std::string desc =
      std::string(loc.Get(loc_string)) + " " + std::to_string(left) + "/" + std::to_string(perDay);
  for (Text* t : {o.label, o.label_ch})
    if (t) t->SetText(label);
  for (Text* t : {o.desc, o.desc_ch})
    if (t) t->SetText(desc);
}

void ShopLogic::GetCoins() {
  TapSound(0);
  // The callback keeps this, so the component has to outlive the video. Without an AdsManager the
  // tap only makes its sound.
  if (AdsManager* ads = AdsManager::Instance)
    ads->ShowRewarded(CoinsPlacement, [this](bool watched) { AdsFreeCoinsCallback(watched); });
}

void ShopLogic::GetGems() {
  TapSound(0);
  if (AdsManager* ads = AdsManager::Instance)
    ads->ShowRewarded(GemsPlacement, [this](bool watched) { AdsFreeGemsCallback(watched); });
}

// A skipped video is logged by the request; nothing is paid and no claim is used.
void ShopLogic::AdsFreeCoinsCallback(bool result) {
  if (!result) return;
  GameData::data->free_coins -= 1;
  // The fly-in is optional, the payment is not: the coins are added below even when there is
  // nothing to animate.
  if (RewardAnimationHUD* fly = RewardAnimationHUD::Instance; fly && but_freeCoins)
    fly->ShowRewardCoins(FreeCoins, fly->PlaceOf(VisibleButton(but_freeCoins, but_freeCoins_ch).transform()));
  CurrencyManager::Instance->AddCoins(FreeCoins);
  // Redrawn after the claim is counted, so going from 1 to 0 disables the button here.
  UpdateShop();
}

void ShopLogic::AdsFreeGemsCallback(bool result) {
  if (!result) return;
  // Works as for coins, with its own allowance: one claim pays FreeGems.
  GameData::data->free_gems -= 1;
  if (RewardAnimationHUD* fly = RewardAnimationHUD::Instance; fly && but_freeGems)
    fly->ShowRewardGems(FreeGems, fly->PlaceOf(VisibleButton(but_freeGems, but_freeGems_ch).transform()));
  CurrencyManager::Instance->AddGems(FreeGems);
  UpdateShop();
}

void ShopLogic::SelectClose() {
  TapSound(1);
  UIManager::HideUI(UIManager::id::Shop, false);
  if (MainMenu::Instance) MainMenu::Instance->ShowMenuHud();
}
