// The skin screen's operations: opening and closing, the tabs, the selected case, the
// not-enough bubble.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/MainMenu.h"
#include "meta/SkinCase.h"
#include "meta/SkinsMenu.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "services/AdsManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

void SkinsMenu::ShowSkins() {
  UIManager::ShowUI(UIManager::id::SkinTypes, false);
  world().services().HideBanner();
  for (size_t i = 0; i < rect_banner_offset.size(); ++i)
    if (rect_banner_offset[i]) rect_banner_offset[i]->SetSizeWithCurrentAnchors(1, BannerOffsetHeights[i]);
  if (AdsManager::Instance) AdsManager::Instance->ButtonShown(SkinUnlockPlacement);
  ShowCurrentSkin();
}

// Redraws the stored tab from scratch: its cases, its button, the camera and its grid. ShowSkins
// and SelectType both come through here, so cur_skin_tab has to hold the wanted tab before the
// call.
void SkinsMenu::ShowCurrentSkin() {
  const int tab = GameData::data->cur_skin_tab;
  UpdateCases(tab);
  DeselectPrevCase();
  if (Animator* a = anim_types[size_t(tab)]) a->Play("select");
  if (Image* img = img_but_types[size_t(tab)]) spr_but_types[0].ApplyTo(*img);
  const bool ball = tab == 1;
  if (CameraManager* cam = CameraManager::Instance) {
    // Passing false writes the offset at once and also clears any smooth move still under way, so
    // Update does not pull the camera off the new view.
    cam->SetFollowOffset(ball ? StaticValues::CameraMenuBallOffset : StaticValues::CameraMenuBodyOffset, false);
    cam->SetRotateOffset(ball ? StaticValues::CameraMenuBallRotate : StaticValues::CameraMenuBodyRotate, false);
  }
  if (ball) {
    UIManager::ShowUI(UIManager::id::SkinBall, false);
    isBallShow = true;
    if (scroll_ball) scroll_ball->SetVerticalNormalizedPosition(GameData::data->SkinScrolBall);
  } else {
    UIManager::ShowUI(UIManager::id::SkinBody, false);
    isBodyShow = true;
    if (scroll_body) scroll_body->SetVerticalNormalizedPosition(GameData::data->SkinScrolBody);
  }
  // The locked text is shared by both tabs, so one left showing by the other tab is cleared here.
  ShowLocked(false);
}

// The counterpart of ShowCurrentSkin. It reads cur_skin_tab to know what to hide and which scroll
// position to store, so it has to run before that value changes.
void SkinsMenu::HideCurrentSkin() {
  GameData& g = *GameData::data;
  const int tab = g.cur_skin_tab;
  if (Animator* a = anim_types[size_t(tab)]) a->Play("unselect");
  if (Image* img = img_but_types[size_t(tab)]) spr_but_types[1].ApplyTo(*img);
  if (tab == 1) {
    if (scroll_ball) g.SkinScrolBall = scroll_ball->verticalNormalizedPosition();
    UIManager::HideUI(UIManager::id::SkinBall, false);
    isBallShow = false;
  } else {
    if (scroll_body) g.SkinScrolBody = scroll_body->verticalNormalizedPosition();
    UIManager::HideUI(UIManager::id::SkinBody, false);
    isBodyShow = false;
  }
}

void SkinsMenu::SelectType(int typeID) {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
  // A tap on the open tab only plays the click; going on would hide the tab and show it again.
  if (typeID == GameData::data->cur_skin_tab) return;
  HideCurrentSkin();
  // The tab changes between the two calls because each reads it: the hide needs the old value and
  // the show needs the new one.
  GameData::data->cur_skin_tab = typeID;
  ShowCurrentSkin();
}

void SkinsMenu::CloseSkins() {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(1);
  UIManager::HideUI(UIManager::id::SkinTypes, false);
  // This leaves cur_skin_tab as it is, so the next ShowSkins opens on the same tab.
  HideCurrentSkin();
  if (GamePlayer* p = MainPlayer::player()) p->InsertPlayer(-1, -1, false, false);
  MainMenu::Instance->ShowMenuHud();
}

void SkinsMenu::UpdateCases(int case_type) {
  for (SkinCase* c : skinCase[size_t(case_type)]) c->UpdateSkinCase();
}

// Calls Select on the recorded case, then forgets it. With active_case at {1, 4} it calls
// skinCase[1][4]->Select() and leaves {-1, 4}; a second call then returns at once.
void SkinsMenu::DeselectPrevCase() {
  if (active_case[0] == -1) return;
  skinCase[size_t(active_case[0])][size_t(active_case[1])]->Select();
  ResetActiveCase();
}

// Only overwrites the record and does not touch the earlier case, which DeselectPrevCase can no
// longer reach afterwards. The pair must be a valid index into skinCase.
void SkinsMenu::SetupActiveCase(int type, int id) {
  active_case[0] = type;
  active_case[1] = id;
}

// Only the kind marks "none selected"; the id keeps its old value and means nothing until the next
// SetupActiveCase.
void SkinsMenu::ResetActiveCase() { active_case[0] = -1; }

void SkinsMenu::ShowNoCoins(Vec2 pos, std::string_view value) {
  // Each tab has its own bubble, chosen by the tab on display: the ball's while isBallShow is set,
  // otherwise the body's.
  const size_t tab = isBallShow ? 1 : 0;
  if (rect_no_coins[tab]) rect_no_coins[tab]->transform().SetPosition(Vec3(pos.x, pos.y, 0.f));
  if (anim_no_coins[tab]) anim_no_coins[tab]->Play("show");
  if (text_no_coins[tab]) text_no_coins[tab]->SetText(value);
}

void SkinsMenu::ShowLocked(bool value) {
  if (text_locked) text_locked->gameObject().SetActive(value);
}
