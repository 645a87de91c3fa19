/*
 * Shows the price of each upgrade and raises its level, paid with coins or with a rewarded video.
 * RefreshUpgrades writes the labels from GameData and restarts the video delay; UpgradeItem
 * handles a tap and either pays at once or requests a video, whose result arrives in
 * AdsUpgradeCallback. Both ways of paying end in another refresh, which keeps the labels in step
 * with the saved levels.
 */
#include "meta/UpgradeLogic.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "services/AdsManager.h"
#include "state/CurrencyManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

UpgradeLogic* UpgradeLogic::Instance = nullptr;

namespace {
constexpr const char* Placement = "rewardedUpgrade";
}

// Linear in the level: going from level 0 costs one PlayerUpgrade, from level 4 five of them.
int UpgradeLogic::GetUpgradePrice(int lvl) { return (lvl + 1) * StaticValues::PlayerUpgrade; }

void UpgradeLogic::Awake() { world().RegisterSlot(Instance, this); }

void UpgradeLogic::Update() { ads_timer += world().time.deltaTime; }

void UpgradeLogic::ShowUpgrade(bool value) {
  if (obj_upgrade) obj_upgrade->SetActive(value);
}

void UpgradeLogic::RefreshUpgrades() {
  const GameData& g = *GameData::data;
  const Localization& loc = world().localization();
  for (int i = 0; i < Count; ++i) {
    Text* level = text_lvl[size_t(i)];
    Text* price = text_price[size_t(i)];
    Button* button = but_upgrades[size_t(i)];
    const int lvl = g.lvls[size_t(i)];
    if (lvl >= MaxLevel) {
      loc_string = "upg_max";
      if (level) level->SetText(loc.Get(loc_string));
      if (price) price->SetText("-");
      if (button) button->interactable = false;
      continue;
    }
    loc_string = "LevelCnt";
    // Levels are stored from 0 but shown from 1, so a stored 4 reads as 5.
    if (level) level->SetText(std::to_string(lvl + 1) + " " + std::string(loc.Get(loc_string)));
    const int cost = GetUpgradePrice(lvl);
    if (g.coins >= cost) {
      if (price) price->SetText(std::to_string(cost) + "<sprite=0>");
    } else {
      // One timer serves all three buttons, so any unaffordable upgrade found in a refresh
      // restarts the wait for every video offer.
      ads_timer = 0.f;
      loc_string = "Free";
      if (price) price->SetText("<sprite=2> " + std::string(loc.Get(loc_string)));
      if (AdsManager::Instance) AdsManager::Instance->ButtonShown(Placement);
    }
    if (button) button->interactable = true;
  }
}

void UpgradeLogic::UpgradeItem(int id) {
  if (id < 0 || id >= Count) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  GameData& g = *GameData::data;
  // Kept in a member because the video's callback receives only the result and needs to know which
  // upgrade to raise.
  curID = id;
  // Taken before the level rises, so the trace and the deduction use the price that was shown.
  unlock_price = GetUpgradePrice(g.lvls[size_t(id)]);
  if (g.coins >= unlock_price) {
    CurrencyManager::Instance->TraceBought("upgrade", id, unlock_price, "coins");
    CurrencyManager::Instance->DeductCoins(unlock_price);
    g.lvls[size_t(id)] += 1;
    RefreshUpgrades();
    return;
  }
  AdsManager* ads = AdsManager::Instance;
  // The panel's own timer stands in for the scene's delay.
  if (ads && ads_timer > AdsDelay) {
    ads->ShowRewarded(Placement, [this](bool watched) { AdsUpgradeCallback(watched); }, false);
    return;
  }
  Log::Info("NO RV AVAILABLE");
}

void UpgradeLogic::AdsUpgradeCallback(bool result) {
  // The skipped video is logged by the request itself.
  if (!result) return;
  if (AudioManager::Instance) AudioManager::Instance->PlaySuccess();
  GameData& g = *GameData::data;
  // The cap is tested again here, when the video has ended, rather than relying on the state at
  // the tap.
  if (g.lvls[size_t(curID)] < MaxLevel) g.lvls[size_t(curID)] += 1;
  RefreshUpgrades();
}
