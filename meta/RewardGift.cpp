/*
 * Runs the gift screen that follows a won run. The RewardGiftOffered event leads to Show, which
 * raises the stored progress and starts the bar; Update moves the bar and, on arrival,
 * ProgressDone either reveals the prize or offers a video that raises the bar again. Action closes
 * the screen, hands over the prize of a full bar and passes control to GameResults. Prize and
 * progress live in GameData; cur_reward and cur_reward_value are working copies that UpdateHUD
 * reloads, so a change must reach GameData to last.
 */
#include "meta/RewardGift.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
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

RewardGift* RewardGift::Instance = nullptr;

namespace {

Animator* AnimOf(Component* c) { return c ? c->gameObject().GetComponent<Animator>() : nullptr; }

}  // namespace

void RewardGift::Awake() {
  world().RegisterSlot(Instance, this);
  // The event comes by reference, so its sender can read from shown that this screen took the
  // offer.
  world().events.On<RewardGiftOffered>(*this, [](RewardGift& g, RewardGiftOffered& e) {
    e.shown = true;
    g.Show();
  });
  anim_reward = AnimOf(img_reward);
  anim_slider = AnimOf(slider_progress);
  anim_offer = AnimOf(but_offer);
  anim_action = AnimOf(but_action);
}

const char* RewardGift::KindName(int type) {
  switch (type) {
    case body: return "body";
    case ball: return "ball";
    case coins_pack: return "coins_pack";
    case gems_pack: return "gems_pack";
    default: return "none";
  }
}

void RewardGift::Show() {
  if (AudioManager::Instance) AudioManager::Instance->PlayShowReward();
  UIManager::ShowUI(UIManager::id::RewardGift);
  panel::Play(anim_reward, "show2");
  panel::Play(anim_slider, "show");
  panel::Play(anim_desc, "off");
  GameData& g = *GameData::data;
  // A prize is drawn only for an empty bar, and before the points are added: afterwards the test
  // would see a started bar and keep the old prize. With 40 stored, the prize stays and 20 points
  // make 60.
  if (g.cur_reward_progress <= 0) CalculateReward(0);
  g.cur_reward_progress += StaticValues::RewardGiftProgressAdd;
  if (text_progress) text_progress->SetText("0%");
  // On screen the bar starts at 0 whatever is stored; reaching 60 at 150 points per second takes
  // 0.4 s.
  cur_progress = 0.f;
  if (slider_progress) slider_progress->SetValueWithoutNotify(0.f);
  panel::SetButton(but_offer, anim_offer, false);
  RefreshProgress();
  ::Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("gift_shown", world().time.time)
        .Int("progress", g.cur_reward_progress)
        .Str("kind", KindName(g.cur_reward[0]))
        .Int("amount", g.cur_reward[1])
        .End();
}

// init is the lowest kind that may be drawn: 0 lets skins in, coins_pack leaves only the packs.
// The pair is stored after CalculateRewardValue because that call may replace the kind as well as
// set the amount.
void RewardGift::CalculateReward(int init) {
  cur_reward = world().random.Range(init, 4);
  CalculateRewardValue();
  GameData::data->cur_reward = {cur_reward, cur_reward_value};
}

void RewardGift::CalculateRewardValue() {
  Rng& r = world().random;
  switch (cur_reward) {
    case body:
    case ball:
      cur_reward_value = SkinsMenu::Instance ? SkinsMenu::Instance->GetLockedSkin(cur_reward) : -1;
      // With no locked skin to give, a pack is drawn instead. The nested call sets both members,
      // so the outer CalculateReward stores the same pair again. It nests once at most, since the
      // second draw leaves skins out.
      if (cur_reward_value == -1) CalculateReward(coins_pack);
      break;
    case coins_pack: cur_reward_value = r.Range(250, 500); break;
    default: cur_reward_value = r.Range(5, 10); break;
  }
}

// Runs from Show and again after a watched video. cur_progress is left alone, so the second time
// the bar goes on from where it stands. Continue is withdrawn until the bar arrives.
void RewardGift::RefreshProgress() {
  GameData& g = *GameData::data;
  isDone = g.cur_reward_progress >= 100;
  // Any excess is cut, 120 becoming 100, so the target Update moves to is never beyond a full bar.
  if (g.cur_reward_progress > 100) g.cur_reward_progress = 100;
  UpdateHUD(false);
  isReadyToNext = false;
  panel::SetButton(but_action, anim_action, false);
  animateProgress = true;
}

void RewardGift::Update() {
  if (!animateProgress) return;
  const float target = float(GameData::data->cur_reward_progress);
  cur_progress = math::MoveTowards(cur_progress, target, ProgressSpeed * world().time.deltaTime);
  if (slider_progress) slider_progress->SetValueWithoutNotify(cur_progress);
  if (text_progress) {
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", int(std::lround(cur_progress)));
    text_progress->SetText(text);
  }
  // MoveTowards does not overshoot, so the bar lands exactly on the target. Clearing the flag
  // makes ProgressDone run once per fill.
  if (cur_progress < target) return;
  animateProgress = false;
  ProgressDone();
}

void RewardGift::ProgressDone() {
  if (isDone) {
    if (AudioManager* audio = AudioManager::Instance) {
      audio->PlayWinVoice();
      audio->PlaySuccess();
    }
    panel::Play(anim_reward, "zoom");
    panel::Play(anim_slider, "hide");
    panel::Play(anim_desc, "show");
    ShowOfferSkip();
  } else {
    if (AdsManager::Instance) AdsManager::Instance->ButtonShown(AddPercentPlacement);
    if (text_offer) text_offer->SetText(world().localization().Get("reward_getgift"));
    panel::SetButton(but_offer, anim_offer, true);
    Invoke("ShowOfferSkip", SkipDelay);
  }
  // Repeated now that the bar has settled: a won skin changes from tint 1 to tint 0, an unfinished
  // one keeps tint 1.
  UpdateHUD(isDone);
}

void RewardGift::UpdateHUD(bool completed) {
  const GameData& g = *GameData::data;
  cur_reward = g.cur_reward[0];
  cur_reward_value = g.cur_reward[1];
  const SkinsMenu* menu = SkinsMenu::Instance;
  const Vec4 tint = menu ? menu->color_skin_icons[completed ? 0 : 1] : Vec4(1.f);
  switch (cur_reward) {
    case body:
    case ball: {
      if (!menu || cur_reward_value < 0) break;
      const auto& icons = menu->SkinSprites[size_t(cur_reward)].spr;
      if (img_reward && size_t(cur_reward_value) < icons.size()) {
        icons[size_t(cur_reward_value)].ApplyTo(*img_reward);
        img_reward->color = icons[size_t(cur_reward_value)].color * tint;
      }
      if (text_desc) text_desc->SetText(world().localization().Get("NewSkin"));
      break;
    }
    case coins_pack:
    case gems_pack: {
      const size_t pack = cur_reward == coins_pack ? 0 : 1;
      if (img_reward) {
        spr_icons[pack].ApplyTo(*img_reward);
        if (menu) img_reward->color = spr_icons[pack].color * menu->color_skin_icons[0];
      }
      // The pack index is also the sprite number in the text: 300 coins give "300<sprite=0>", 7
      // gems give "7<sprite=1>".
      if (text_desc) text_desc->SetText(std::to_string(cur_reward_value) + "<sprite=" + std::to_string(pack) + ">");
      break;
    }
    default: break;
  }
}

void RewardGift::ShowOfferSkip() {
  isReadyToNext = true;
  if (AudioManager::Instance) AudioManager::Instance->PlayWhoosh();
  if (text_action) text_action->SetText(world().localization().Get("Continue"));
  panel::SetButton(but_action, anim_action, true);
}

void RewardGift::GetOffer() {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  // Switched off before the request so that one tap asks for one video. It comes back if the
  // request is not accepted or the callback reports false.
  panel::SetButton(but_offer, anim_offer, false);
  AdsManager* ads = AdsManager::Instance;
  const bool asked =
      ads && ads->ShowRewarded(AddPercentPlacement, [this](bool watched) { AdsAddPercentCallBack(watched); });
  if (!asked) panel::SetButton(but_offer, anim_offer, true);
}

void RewardGift::AdsAddPercentCallBack(bool result) {
  if (result) ActivateOffer();
  else panel::SetButton(but_offer, anim_offer, true);
}

void RewardGift::ActivateOffer() {
  if (AudioManager::Instance) AudioManager::Instance->PlaySuccess();
  GameData::data->cur_reward_progress += StaticValues::RewardGiftProgressAddOffer;
  RefreshProgress();
  // A Continue still scheduled by ProgressDone would otherwise appear while the bar moves again
  // and let the player leave before it arrives. ProgressDone brings Continue back at the end of
  // the new fill.
  CancelInvoke("ShowOfferSkip");
}

void RewardGift::Action() {
  if (!isReadyToNext) return;
  // One move on per screen: a second tap while it goes must not hand over twice.
  isReadyToNext = false;
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  // A short bar leaves through the same button with nothing handed over; its prize and progress
  // stay stored for the next won run.
  if (isDone) HandOver();
  UIManager::HideUI(UIManager::id::RewardGift);
  if (GameResults::Instance) GameResults::Instance->ResultRewards();
}

void RewardGift::HandOver() {
  GameData& g = *GameData::data;
  const int type = g.cur_reward[0];
  const int value = g.cur_reward[1];
  RewardAnimationHUD* fly = RewardAnimationHUD::Instance;
  const Vec3 from = fly && img_reward ? fly->PlaceOf(img_reward->gameObject().transform) : Vec3(0.f);
  CurrencyManager* wallet = CurrencyManager::Instance;
  switch (type) {
    case gems_pack:
      if (fly) fly->ShowRewardGems(value, from);
      if (wallet) wallet->AddGems(value);
      break;
    case coins_pack:
      if (fly) fly->ShowRewardCoins(value, from);
      if (wallet) wallet->AddCoins(value);
      break;
    case body:
    case ball:
      // The value indexes the skin tables, so it must lie within SkinSlots. The skin is not only
      // unlocked but also put on at once.
      if (value >= 0 && value < GameData::SkinSlots) {
        g.skins_unlock[size_t(type)][size_t(value)] = 1;
        g.cur_skin[size_t(type)] = value;
      }
      break;
    default: break;
  }
  ::Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("gift_prize", world().time.time).Str("kind", KindName(type)).Int("amount", value).End();
  // Progress 0 is what makes the next Show draw a new prize. The -1 pair means no prize: KindName
  // calls it "none" and UpdateHUD draws nothing for it.
  g.cur_reward = {-1, -1};
  g.cur_reward_progress = 0;
}
