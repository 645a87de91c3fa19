/*
 * Runs a chest-opening game as a chain of steps. An accepted BonusGameOffered event leads to Show,
 * GetReward lays out the chests and draws the top prize, and each successful SelectChest pays out
 * one prize for one key. PrepareReward credits the prize and leaves it in cur_reward and
 * cur_reward_value, which UpdateChest then paints on the chest. When the keys run out, GetOffer
 * can add more through a rewarded ad, and Continue returns control to the results. The per-chest
 * lists share the index of but_chests.
 */
#include "meta/BonusGame.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/RewardGift.h"
#include "meta/SkinsMenu.h"
#include "presentation/AudioManager.h"
#include "run/GameResults.h"
#include "run/PanelControls.h"
#include "run/ResultsEvents.h"
#include "run/RewardAnimationHUD.h"
#include "run/UIManager.h"
#include "services/AdsManager.h"
#include "state/CurrencyManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

BonusGame* BonusGame::Instance = nullptr;

void BonusGame::Awake() {
  world().RegisterSlot(Instance, this);
  world().events.On<BonusGameOffered>(*this, [](BonusGame& b, BonusGameOffered& e) {
    // With fewer than three saved keys the event goes back with shown untouched, which tells the
    // raiser that no game opened.
    if (GameData::data->keys < Keys) return;
    e.shown = true;
    b.Show();
  });
  anim_chests.clear();
  img_chests.clear();
  text_chests_info.clear();
  for (Button* chest : but_chests) {
    GameObject& o = chest->gameObject();
    anim_chests.push_back(o.GetComponent<Animator>());
    std::vector<Image*> images;
    o.GetComponentsInChildren(images, true);
    // A chest with fewer than two images gets null entries, which is why later code tests each
    // image before painting it.
    img_chests.push_back({images.size() > 0 ? images[0] : nullptr, images.size() > 1 ? images[1] : nullptr});
    text_chests_info.push_back(o.GetComponentInChildren<Text>(true));
  }
  if (but_offer) anim_but_offer = but_offer->gameObject().GetComponent<Animator>();
  if (but_continue) anim_but_continue = but_continue->gameObject().GetComponent<Animator>();
}

void BonusGame::Show() {
  if (AudioManager::Instance) AudioManager::Instance->PlayShowChest();
  UIManager::ShowUI(UIManager::id::BonusGamePreview);
  panel::Play(anim_chest_icon, "show2");
  top_prize_opened = false;
  select_number = 0;
  keys_count = Keys;
  // The whole saved count is cleared as the preview opens; from here on the game spends its own
  // keys_count.
  GameData::data->keys = 0;
}

void BonusGame::GetReward() {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  UIManager::HideUI(UIManager::id::BonusGamePreview);
  UIManager::ShowUI(UIManager::id::BonusGameChests);
  panel::Play(anim_keys, "show");
  UpdateKeys();
  // The upper bound is exclusive, so 0 to 3 covers the four TopPrizeType values.
  cur_top_prize = world().random.Range(0, 4);
  UpdateTopPrizeValue();
  for (size_t i = 0; i < but_chests.size(); ++i) {
    if (img_chests[i][0]) spr_chests[0].ApplyTo(*img_chests[i][0]);
    // A closed chest shows nothing of what the last game found in it.
    if (img_chests[i][1]) img_chests[i][1]->color = Vec4(0.f);
    if (text_chests_info[i]) text_chests_info[i]->SetText("");
    but_chests[i]->interactable = true;
    panel::Play(anim_chests[i], "Normal");
  }
  isReadyToNext = false;
  panel::SetButton(but_continue, anim_but_continue, false);
  panel::SetButton(but_offer, anim_but_offer, false);
  if (text_action) text_action->SetText(world().localization().Get("ChooseChest"));
  ::Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("chest_game", world().time.time)
        .Str("top_prize", RewardGift::KindName(cur_top_prize))
        .Int("amount", cur_top_prize_value)
        .End();
}

void BonusGame::UpdateKeys() {
  // With keys_count at 2, icons 0 and 1 look available and icon 2 looks used.
  for (size_t i = 0; i < img_keys.size(); ++i)
    if (img_keys[i]) spr_keys[int(i) < keys_count ? 0 : 1].ApplyTo(*img_keys[i]);
}

// Settles the prize in at most two passes: a skin kind with nothing left to win is swapped for a
// coins or gems pack, and a pack can be given an amount directly.
void BonusGame::UpdateTopPrizeValue() {
  Rng& r = world().random;
  const SkinsMenu* menu = SkinsMenu::Instance;
  for (;;) {
    if (cur_top_prize == body || cur_top_prize == ball) {
      cur_top_prize_value = SkinsMenu::Instance ? SkinsMenu::Instance->GetLockedSkin(cur_top_prize) : -1;
      // The value -1 also stands for a missing SkinsMenu, so past this test menu is not null.
      if (cur_top_prize_value == -1) {
        cur_top_prize = r.Range(coins_pack, gems_pack + 1);
        continue;
      }
      const SpriteLook& icon = menu->SkinSprites[size_t(cur_top_prize)].spr[size_t(cur_top_prize_value)];
      if (img_top_prize) {
        icon.ApplyTo(*img_top_prize);
        img_top_prize->color = icon.color * menu->color_skin_icons[1];
      }
      if (text_top_prize_info) text_top_prize_info->SetText(world().localization().Get("NewSkin"));
      return;
    }
    const bool coinsPack = cur_top_prize == coins_pack;
    // Draws 250 to 499 coins or 5 to 9 gems.
    cur_top_prize_value = coinsPack ? r.Range(250, 500) : r.Range(5, 10);
    if (img_top_prize) {
      const SpriteLook& icon = spr_icons[coinsPack ? 2 : 3];
      icon.ApplyTo(*img_top_prize);
      if (menu) img_top_prize->color = icon.color * menu->color_skin_icons[0];
    }
    if (text_top_prize_info) text_top_prize_info->SetText(std::to_string(cur_top_prize_value));
    return;
  }
}

void BonusGame::SelectChest(int chestID) {
  if (keys_count <= 0 || chestID < 0 || size_t(chestID) >= but_chests.size()) return;
  // An opened chest is no longer pressable; a call made anyway must not open it twice.
  if (!but_chests[size_t(chestID)]->interactable) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayChestOpened();
  world().haptics().Pulse(HapticPulse::Success);
  // The order matters: both calls read select_number while it still counts only the chests opened
  // before this one, so the first chest uses row 0 of the reward tables. UpdateChest needs the
  // prize that PrepareReward has just stored.
  PrepareReward(chestID);
  UpdateChest(chestID);
  ++select_number;
  --keys_count;
  UpdateKeys();
  if (keys_count > 0) return;
  panel::Play(anim_keys, "hide");
  if (text_action) text_action->SetText("");
  // After the first three chests select_number is 3 and the offer appears; after the extra three
  // it is 6, and only Continue is left.
  if (select_number < MaxChests) {
    if (AdsManager::Instance) AdsManager::Instance->ButtonShown(GetKeysPlacement);
    panel::SetButton(but_offer, anim_but_offer, true);
    // Continue follows the offer after a short delay, and ActivateOffer can still cancel it.
    Invoke("ShowOfferSkip", SkipDelay);
  } else {
    if (text_offer_skip) text_offer_skip->SetText(world().localization().Get("Continue"));
    isReadyToNext = true;
    panel::SetButton(but_continue, anim_but_continue, true);
  }
}

void BonusGame::PrepareReward(int chestID) {
  // The row is the number of chests already opened, held to the range 0 to 5.
  const size_t row = size_t(select_number < MaxChests ? select_number : MaxChests - 1);
  const auto& bounds = StaticValues::bonus_chances[row];
  RewardAnimationHUD* fly = RewardAnimationHUD::Instance;
  const Vec3 from = fly ? fly->PlaceOf(but_chests[size_t(chestID)]->gameObject().transform) : Vec3(0.f);
  Rng& r = world().random;
  chance = r.Range(0, 100);
  // One draw from 0 to 99 is split by the row's two bounds: below the first gives coins, from
  // there up to the second gives gems, and the rest gives the top prize. If the bounds were 40 and
  // 80, a draw of 39 would give coins, 40 gems and 80 the top prize.
  bool giveCoins = chance < bounds[0];
  if (!giveCoins && chance >= bounds[1]) {
    if (!top_prize_opened) {
      GiveTopPrize(from);
      return;
    }
    // Once the top prize has been won, its share of the draws is split evenly between coins and
    // gems.
    giveCoins = r.Range(0, 2) == 0;
  }
  if (giveCoins) {
    cur_reward = coins;
    // The table entry is an exclusive upper bound, so the amount runs from 25 to one below it;
    // gems work the same way from 1.
    cur_reward_value = r.Range(25, StaticValues::bonus_rewards_coins[row]);
    GiveCoins(cur_reward_value, from);
  } else {
    cur_reward = gems;
    cur_reward_value = r.Range(1, StaticValues::bonus_rewards_gems[row]);
    GiveGems(cur_reward_value, from);
  }
}

void BonusGame::GiveCoins(int count, const Vec3& from) {
  if (RewardAnimationHUD::Instance) RewardAnimationHUD::Instance->ShowRewardCoins(count, from);
  if (CurrencyManager::Instance) CurrencyManager::Instance->AddCoins(count);
}

void BonusGame::GiveGems(int count, const Vec3& from) {
  if (RewardAnimationHUD::Instance) RewardAnimationHUD::Instance->ShowRewardGems(count, from);
  if (CurrencyManager::Instance) CurrencyManager::Instance->AddGems(count);
}

void BonusGame::GiveTopPrize(const Vec3& from) {
  // Set before anything is paid, this sends later high draws to the coins or gems fallback in
  // PrepareReward.
  top_prize_opened = true;
  cur_reward = top_prize;
  cur_reward_value = cur_top_prize_value;
  if (AudioManager* audio = AudioManager::Instance) {
    audio->PlayWinVoice();
    audio->PlaySuccess();
  }
  switch (cur_top_prize) {
    case gems_pack: GiveGems(cur_top_prize_value, from); break;
    case coins_pack: GiveCoins(cur_top_prize_value, from); break;
    // For a skin, cur_top_prize is the kind and cur_top_prize_value the index within it. The skin
    // is unlocked and also put on at once.
    default: {
      GameData& g = *GameData::data;
      g.skins_unlock[size_t(cur_top_prize)][size_t(cur_top_prize_value)] = 1;
      g.cur_skin[size_t(cur_top_prize)] = cur_top_prize_value;
      if (img_top_prize && SkinsMenu::Instance) {
        const SpriteLook& icon = SkinsMenu::Instance->SkinSprites[size_t(cur_top_prize)].spr[size_t(cur_top_prize_value)];
        // Replaces the tint used while the skin was still locked. UpdateChest copies this image's
        // colour afterwards, so the chest icon gets the new tint too.
        img_top_prize->color = icon.color * SkinsMenu::Instance->color_skin_icons[0];
      }
      break;
    }
  }
}

void BonusGame::UpdateChest(int chestID) {
  const size_t i = size_t(chestID);
  Image* chest = img_chests[i][0];
  Image* icon = img_chests[i][1];
  Text* info = text_chests_info[i];
  if (cur_reward == top_prize) {
    if (chest) spr_chests[2].ApplyTo(*chest);
    if (icon && img_top_prize) {
      icon->sprite = img_top_prize->sprite;
      icon->color = img_top_prize->color;
    }
    if (info && text_top_prize_info) info->SetText(text_top_prize_info->text());
  } else {
    if (chest) spr_chests[1].ApplyTo(*chest);
    if (icon) spr_icons[size_t(cur_reward)].ApplyTo(*icon);
    if (info) info->SetText(std::to_string(cur_reward_value));
  }
  but_chests[i]->interactable = false;
  ::Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("chest_opened", world().time.time)
        .Int("chest", chestID)
        .Int("number", select_number)
        .Int("chance", chance)
        .Str("prize", PrizeName())
        .Str("kind", cur_reward == top_prize ? RewardGift::KindName(cur_top_prize) : PrizeName())
        .Int("amount", cur_reward_value)
        .End();
}

const char* BonusGame::PrizeName() const {
  switch (cur_reward) {
    case coins: return "coins";
    case gems: return "gems";
    default: return "top_prize";
  }
}

void BonusGame::GetOffer() {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  // The button is switched off for the length of the request. It comes back if no ad was started,
  // or through AdsGetKeysCallBack if the ad ended without a reward.
  panel::SetButton(but_offer, anim_but_offer, false);
  AdsManager* ads = AdsManager::Instance;
  const bool asked = ads && ads->ShowRewarded(GetKeysPlacement, [this](bool watched) { AdsGetKeysCallBack(watched); });
  if (!asked) panel::SetButton(but_offer, anim_but_offer, true);
}

void BonusGame::AdsGetKeysCallBack(bool result) {
  if (result) ActivateOffer();
  else panel::SetButton(but_offer, anim_but_offer, true);
}

// The offer button stays off: the extra keys come once per game.
void BonusGame::ActivateOffer() {
  // The offer appears only at zero keys, so this leaves exactly three.
  keys_count += Keys;
  UpdateKeys();
  // If the reward arrives before the skip delay has passed, the pending call would bring Continue
  // up while there are keys to spend. If it has already run, the lines below undo it.
  CancelInvoke("ShowOfferSkip");
  isReadyToNext = false;
  panel::SetButton(but_continue, anim_but_continue, false);
  panel::Play(anim_keys, "show");
  if (text_action) text_action->SetText(world().localization().Get("ChooseChest"));
}

void BonusGame::ShowOfferSkip() {
  isReadyToNext = true;
  if (AudioManager::Instance) AudioManager::Instance->PlayWhoosh();
  if (text_offer_skip) text_offer_skip->SetText(world().localization().Get("reward_skip_no"));
  panel::SetButton(but_continue, anim_but_continue, true);
}

void BonusGame::Continue() {
  // The flag lets one press through and is then cleared, so a quick second press cannot ask for
  // the result rewards again.
  if (!isReadyToNext) return;
  isReadyToNext = false;
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  UIManager::HideUI(UIManager::id::BonusGameChests);
  if (GameResults::Instance) GameResults::Instance->ResultRewards();
}
