/*
 * Writes game state into the widgets on request and on three events: WalletCount drives the
 * counters, FinishPlaced sets the progress bar's range and RunProgress moves it. The widget
 * pointers may be null and are then passed over, but GameData must exist before Show, UpdateLevel
 * or the counter updates without a value are called.
 */
#include "run/GameHUD.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/LevelEvents.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/RunnerEvents.h"
#include "state/GameData.h"
#include "state/NumberFormat.h"
#include "state/WalletEvents.h"

GameHUD* GameHUD::Instance = nullptr;

void GameHUD::Awake() {
  world().RegisterSlot(Instance, this);
  // While the wallet is still counting, the event's own value is shown; once done, the balance is
  // read from GameData, so the counter ends on the true amount.
  world().events.On<WalletCount>(*this, [](GameHUD& hud, WalletCount& e) {
    if (e.currency == WalletCurrency::Coins) e.done ? hud.UpdateCoins() : hud.UpdateCoins(e.value);
    else e.done ? hud.UpdateGems() : hud.UpdateGems(e.value);
  });
  world().events.On<RunProgress>(*this, [](GameHUD& hud, RunProgress&) { hud.UpdateProgress(); });
  world().events.On<FinishPlaced>(*this, [](GameHUD& hud, FinishPlaced& e) { hud.PrepareProgress(e.z); });
}

GameHUD::LevelKind GameHUD::KindOf(int seasonLevel) {
  switch (seasonLevel) {
    case 2:
      return {"LevelBonus", 0};
    case 5:
      return {"LevelBoss", 1};
    case 8:
      return {"LevelWorld", 2};
    default:
      return {"LevelBase", 3};
  }
}

void GameHUD::Show() {
  UpdateLevel();
  UpdateCoins();
  UpdateGems();
  UIManager::ShowUI(UIManager::id::GameHUD);
}

void GameHUD::Hide() { UIManager::HideUI(UIManager::id::GameHUD); }
void GameHUD::ShowCurrency() { UIManager::ShowUI(UIManager::id::GameCurrency); }
void GameHUD::HideCurrency() { UIManager::HideUI(UIManager::id::GameCurrency); }

void GameHUD::UpdateLevel() {
  const GameData& g = *GameData::data;
  const LevelKind kind = KindOf(g.cur_season_lvl_id);
  const Localization& loc = world().localization();
  loc_string = kind.term;
  if (img_level) spr_level[size_t(kind.icon)].ApplyTo(*img_level);
  std::string label(loc.Get(loc_string));
  // The stored number starts at 0 and the label at 1. For a boss level stored as 5, the label is
  // the LevelBoss text, the size tag, the LevelCnt text and 6.
  current_lvl = g.cur_lvl_number + 1;
  loc_string = "LevelCnt";
  // The kind's word, then in smaller type the word for level and the number.
  label += "<size=30> ";
  label += loc.Get(loc_string);
  label += ' ';
  label += std::to_string(current_lvl);
  if (text_level) text_level->SetText(label);
}

void GameHUD::UpdateCoins() { UpdateCoins(GameData::data->coins); }
void GameHUD::UpdateGems() { UpdateGems(GameData::data->gems); }
void GameHUD::UpdateCoins(int value) { ShowCounter(anim_coins, text_coins, value); }
void GameHUD::UpdateGems(int value) { ShowCounter(anim_gems, text_gems, value); }

// The digits go into a stack buffer and are passed on with their length, so the text does not
// depend on a terminator.
void GameHUD::ShowCounter(Animator* anim, Text* text, int value) {
  if (anim) anim->Play("show3", -1, 0.f);
  char digits[24];
  const int len = NumberFormat::UpdateNumber(value, digits, int(sizeof digits));
  if (text) text->SetText(std::string_view(digits, size_t(len)));
}

// The finish's z becomes the maximum and the runner's z the value, with no scaling between: at z
// 30 of 120 the bar is a quarter full. The picture stays hidden until ShowProgress is called.
void GameHUD::PrepareProgress(float maxValue) {
  if (img_progress) img_progress->gameObject().SetActive(false);
  if (!slider_progress) return;
  slider_progress->maxValue = maxValue;
  slider_progress->SetValue(0.f);
}

void GameHUD::ShowProgress() {
  if (img_progress) img_progress->gameObject().SetActive(true);
}

void GameHUD::UpdateProgress() {
  const GamePlayer* p = MainPlayer::player();
  if (slider_progress && p) slider_progress->SetValue(p->thisTransform->position().z);
}
