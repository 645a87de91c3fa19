/*
 * Maps screen numbers to the UIAnimation and Canvas found below the manager's object, and passes
 * show and hide requests on to them. Awake fills both arrays by position, so one index serves
 * both. Requests go through Screen, which warns and returns null for a number it cannot serve, and
 * the request is then dropped.
 */
#include "run/UIManager.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "presentation/ScreenShape.h"
#include "run/UIAnimation.h"

UIManager* UIManager::Instance = nullptr;

namespace {
// Indexed by the number of the id, so a name must stand at the same position as its enumerator.
constexpr const char* kNames[UIManager::Count] = {
    "MainMenu",         "ProgressLine",    "Play",          "SkinTypes",          "SkinBody",
    "SkinBall",         "GameHUD",         "GameCurrency",  "IngameHUD",          "IngameCollections",
    "IngameFireRush",   "IngamePerfect",   "IngameStars",   "GameResults",        "BonusGamePreview",
    "BonusGameChests",  "RewardGift",      "RewardAnimationHUD", "Settings",      "Reserved19",
    "Waiting",          "Help",            "NewCountry",    "NewRank",            "Shop",
    "Reserved25",       "Reserved26",
};
}  // namespace

const char* UIManager::Name(id screen) {
  const int i = int(screen);
  return i >= 0 && i < Count ? kNames[i] : "?";
}

bool UIManager::IsReserved(id screen) {
  return screen == id::Reserved19 || screen == id::Reserved25 || screen == id::Reserved26;
}

void UIManager::Awake() {
  world().RegisterSlot(Instance, this);
  world().events.On<ScreenShape>(*this, [](UIManager&, ScreenShape& e) { SetScreen(e.isTab); });
  std::vector<UIAnimation*> found;
  // Inactive screens are collected too; leaving one out would move every later screen down a
  // number.
  gameObject().GetComponentsInChildren(found, true);
  if (found.size() != size_t(Count))
    Log::Warning("UIManager found %zu screens, expected %d; screen numbers may be off", found.size(), Count);
  // With 28 found the last is ignored; with 26 the final slot stays null, and Screen refuses it.
  for (size_t i = 0; i < found.size() && i < size_t(Count); ++i) {
    uiAnim[i] = found[i];
    uiScale[i] = found[i]->gameObject().GetComponent<Canvas>();
  }
}

UIAnimation* UIManager::Screen(id uiID) {
  const int i = int(uiID);
  if (!Instance || i < 0 || i >= Count || IsReserved(uiID) || !Instance->uiAnim[size_t(i)]) {
    Log::Warning("no screen number %d", i);
    return nullptr;
  }
  return Instance->uiAnim[size_t(i)];
}

void UIManager::ShowUI(id uiID, bool prewarmed) {
  if (UIAnimation* a = Screen(uiID)) a->ShowUI(prewarmed);
}

void UIManager::HideUI(id uiID, bool prewarmed) {
  if (UIAnimation* a = Screen(uiID)) a->HideUI(prewarmed);
}

void UIManager::SetScreen(bool isTab) {
  if (!Instance) return;
  for (Canvas* c : Instance->uiScale)
    if (c) c->matchWidthOrHeight = isTab ? 1.f : 0.f;
}
