/*
 * Drives one skin tile from preview to purchase and equipping. Select toggles between Activate and
 * Deactivate; Activate registers the tile with SkinsMenu, dresses the menu runner and, for an
 * unlocked skin, goes straight on to Action. Action equips an unlocked skin or tests the tile's
 * unlock condition, which leads to UnlockCase or NotEnough. Unlocked and worn skins live in
 * GameData and UpdateSkinCase redraws from there, so state must be written before a redraw.
 * Prepare has to come first, since its type and id index the tables used by the other methods.
 */
#include "meta/SkinCase.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/SkinsMenu.h"
#include "presentation/AudioManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "services/AdsManager.h"
#include "state/CurrencyManager.h"
#include "state/GameData.h"

namespace {

void DressRunner(int bodyID, int ballID, bool bodyLocked, bool ballLocked) {
  if (GamePlayer* p = MainPlayer::player()) p->InsertPlayer(bodyID, ballID, bodyLocked, ballLocked);
}

void SetActionLive(std::vector<Button*>& buttons, bool live) {
  if (buttons.size() > 1) buttons[1]->interactable = live;
}

}  // namespace

void SkinCase::Awake() {
  anim = gameObject().GetComponent<Animator>();
  images.clear();
  buttons.clear();
  gameObject().GetComponentsInChildren(images, true);
  gameObject().GetComponentsInChildren(buttons, true);
  text = gameObject().GetComponentInChildren<Text>(true);
}

void SkinCase::Prepare(int typeID, int caseID) {
  selected = false;
  case_type = typeID;
  case_id = caseID;
  SetActionLive(buttons, false);
  // Only the picture is set here; its colour depends on the lock state and comes from
  // UpdateSkinCase.
  if (images.size() > 2) {
    const SpriteLook& icon = SkinsMenu::Instance->SkinSprites[size_t(case_type)].spr[size_t(case_id)];
    images[2]->sprite = icon.sprite;
  }
}

bool SkinCase::unlocked() const { return GameData::data->skins_unlock[size_t(case_type)][size_t(case_id)] == 1; }

bool SkinCase::inUse() const { return GameData::data->cur_skin[size_t(case_type)] == case_id; }

void SkinCase::UpdateSkinCase() {
  const GameData& g = *GameData::data;
  const SkinsMenu& menu = *SkinsMenu::Instance;
  const Localization& loc = world().localization();
  isRewardGift = false;
  int background = 1;
  bool lockedIcon = true;
  std::string label;
  // The first match wins: worn, unlocked, promised by the gift, then locked according to
  // type_unlock.
  if (inUse()) {
    background = 0;
    lockedIcon = false;
    label = loc.Get("InUse");
  } else if (unlocked()) {
    background = 2;
    lockedIcon = false;
    label = loc.Get(selected ? "Select" : "Available");
  } else if (!menu.IsItRewardSkin(case_type, case_id)) {
    // Reached when IsItRewardSkin answers false. The tile shows the gift bar's progress, such as
    // 60%, in place of a price, and the flag keeps Activate from enabling the action button.
    label = std::to_string(g.cur_reward_progress) + "%";
    isRewardGift = true;
  } else {
    switch (type_unlock) {
      case SkinUnlockType::ads:
        background = 3;
        label = "<sprite=2>";
        label += loc.Get(selected ? "Unlock" : "Free");
        break;
      case SkinUnlockType::coins:
        // Background 3 marks a skin that can be had now, 1 one that cannot: at a price of 500, 499
        // coins give 1 and 500 give 3. Action makes the same comparison, so the two must change
        // together.
        background = g.coins >= unlock_value ? 3 : 1;
        label = std::to_string(unlock_value) + "<sprite=0>";
        break;
      case SkinUnlockType::gems:
        background = g.gems >= unlock_value ? 3 : 1;
        label = std::to_string(unlock_value) + "<sprite=1>";
        break;
      case SkinUnlockType::lvl:
        background = g.cur_rank >= unlock_value ? 3 : 1;
        // Below the needed rank the label names that rank: unlock_value 5 gives the term "rank_5".
        label = loc.Get(g.cur_rank >= unlock_value ? std::string("Unlock") : "rank_" + std::to_string(unlock_value));
        break;
    }
  }
  if (!images.empty()) menu.spr_cases[size_t(background)].ApplyTo(*images[0]);
  if (images.size() > 2) {
    const SpriteLook& icon = menu.SkinSprites[size_t(case_type)].spr[size_t(case_id)];
    images[2]->color = icon.color * menu.color_skin_icons[lockedIcon ? 1 : 0];
  }
  if (text) text->SetText(label);
  if (img_way) img_way->SetEnabled(lockedIcon && !isRewardGift);
}

void SkinCase::Select() {
  if (selected) Deactivate();
  else Activate();
}

void SkinCase::Activate() {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  selected = true;
  if (anim) anim->Play("select");
  // isRewardGift is as the last UpdateSkinCase left it. For an unlocked skin the button is enabled
  // only briefly, as the Action call below ends in Deactivate.
  if (!inUse() && !isRewardGift) SetActionLive(buttons, true);
  // The previous tile is deselected before this one is registered, because a Deactivate that ran
  // later would reset the active case.
  SkinsMenu::Instance->DeselectPrevCase();
  SkinsMenu::Instance->SetupActiveCase(case_type, case_id);
  UpdateSkinCase();
  const bool locked = !unlocked();
  if (case_type == 0) DressRunner(case_id, -1, locked, false);
  else DressRunner(-1, case_id, false, locked);
  // An unlocked skin is equipped by the same tap, so its tile does not stay selected.
  if (!locked) Action();
}

void SkinCase::Deactivate() {
  selected = false;
  if (anim) anim->Play("unselect");
  SetActionLive(buttons, false);
  SkinsMenu::Instance->ResetActiveCase();
  UpdateSkinCase();
  DressRunner(-1, -1, false, false);
}

void SkinCase::Action() {
  GameData& g = *GameData::data;
  if (unlocked()) {
    // Written before Deactivate, whose redraw reads it to label the tile as in use. UpdateCases
    // follows because the skin worn until now has lost that state.
    g.cur_skin[size_t(case_type)] = case_id;
    Deactivate();
    SkinsMenu::Instance->UpdateCases(case_type);
    return;
  }
  switch (type_unlock) {
    // Nothing is unlocked here; that waits for the callback to report a watched video.
    case SkinUnlockType::ads:
      if (AdsManager::Instance)
        AdsManager::Instance->ShowRewarded(SkinsMenu::SkinUnlockPlacement,
                                           [this](bool watched) { AdsSkinUnlockCallback(watched); });
      break;
    case SkinUnlockType::coins:
      if (g.coins >= unlock_value) {
        CurrencyManager::Instance->TraceBought(case_type == 0 ? "body_skin" : "ball_skin", case_id, unlock_value, "coins");
        CurrencyManager::Instance->DeductCoins(unlock_value);
        UnlockCase();
      } else {
        NotEnough();
      }
      break;
    case SkinUnlockType::gems:
      if (g.gems >= unlock_value) {
        if (AudioManager::Instance) AudioManager::Instance->PlayGems(1);
        CurrencyManager::Instance->TraceBought(case_type == 0 ? "body_skin" : "ball_skin", case_id, unlock_value, "gems");
        CurrencyManager::Instance->DeductGems(unlock_value);
        UnlockCase();
      } else {
        NotEnough();
      }
      break;
    case SkinUnlockType::lvl:
      // The rank is only compared, not spent, so one rank can open several skins.
      if (g.cur_rank >= unlock_value) UnlockCase();
      else NotEnough();
      break;
  }
}

// A skipped video was logged by the request; the case stays selected so the player can retry.
void SkinCase::AdsSkinUnlockCallback(bool result) {
  if (result) UnlockCase();
}

void SkinCase::UnlockCase() {
  world().haptics().Pulse(HapticPulse::Success);
  GameData& g = *GameData::data;
  // Both values must be set before Select, since either way through it reads them. A tile still
  // selected is closed by Deactivate; one deselected in the meantime goes through Activate and
  // Action and ends deselected and equipped too.
  g.skins_unlock[size_t(case_type)][size_t(case_id)] = 1;
  g.cur_skin[size_t(case_type)] = case_id;
  Select();
  SkinsMenu::Instance->UpdateCases(case_type);
}

void SkinCase::NotEnough() {
  if (AudioManager::Instance) AudioManager::Instance->PlayNoCurrency();
  world().haptics().Pulse(HapticPulse::Failure);
  switch (type_unlock) {
    case SkinUnlockType::lvl: loc_string = "no_levels"; break;
    case SkinUnlockType::gems: loc_string = "no_gems"; break;
    default: loc_string = "no_coins"; break;
  }
  const Vec3 p = transform().position();
  SkinsMenu::Instance->ShowNoCoins(Vec2(p.x, p.y), world().localization().Get(loc_string));
}
