/*
 * Builds the whole UI tree under one "UI" object. Every UIManager id first gets a screen with its
 * own canvas, animator and "Content" child; then the layout functions fill those contents and
 * connect them to the managers passed in. The contents are kept in an array indexed by id, so a
 * layout can take several screens or share one with another layout.
 */
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "scene/GameSceneParts.h"
#include "scene/ScreenAnimations.h"

namespace {

// The screen's canvas, and below it the content that the layouts fill and the animations pose.
GameObject& MakeScreen(World& w, GameObject& ui, UIManager::id id) {
  GameObject& s = w.CreateObject(UIManager::Name(id), &ui.transform);
  Canvas& canvas = s.AddComponent<Canvas>();
  // Later numbers lie on top: the waiting cover and the banners above the menu.
  canvas.sortOrder = int(id) * 10;
  UIRect::Of(s).Stretch();
  GameObject& content = w.CreateObject("Content", &s.transform);
  UIRect::Of(content).Stretch();
  s.AddComponent<Animator>().SetController(ScreenController);
  s.AddComponent<UIAnimation>().content = &content.transform;
  return content;
}

}  // namespace

GameObject& BuildScreens(World& w, const MenuManagers& m) {
  // Runs first, because MakeScreen and some layouts attach controllers by name.
  RegisterScreenAnimations(w);
  GameObject& ui = w.CreateObject("UI");
  ui.AddComponent<UIManager>();
  GameObject* screens[UIManager::Count] = {};
  // Relies on the ids running from 0 to Count - 1 without gaps. All screens exist before the first
  // layout, as the skins and bonus layouts need several at once.
  for (int i = 0; i < UIManager::Count; ++i) screens[i] = &MakeScreen(w, ui, UIManager::id(i));
  auto at = [&](UIManager::id id) -> GameObject& { return *screens[int(id)]; };
  LayoutMainMenu(w, at(UIManager::id::MainMenu), m.menu);
  // Shares the main menu's content, so the upgrades show and hide with that screen.
  LayoutUpgrades(w, at(UIManager::id::MainMenu), m.upgrades);
  LayoutProgressLine(w, at(UIManager::id::ProgressLine), m.progress);
  LayoutPlay(w, at(UIManager::id::Play), m.menu);
  LayoutWaiting(w, at(UIManager::id::Waiting));
  LayoutNewCountry(w, at(UIManager::id::NewCountry), m.newCountry);
  LayoutNewRank(w, at(UIManager::id::NewRank), m.newRank);
  LayoutRewardGift(w, at(UIManager::id::RewardGift));
  LayoutBonusGame(w, at(UIManager::id::BonusGamePreview), at(UIManager::id::BonusGameChests));
  LayoutRewardAnimationHUD(w, at(UIManager::id::RewardAnimationHUD));
  LayoutSettings(w, at(UIManager::id::Settings), m.settings);
  LayoutShop(w, at(UIManager::id::Shop), m.shop);
  LayoutSkins(w, at(UIManager::id::SkinTypes), at(UIManager::id::SkinBody), at(UIManager::id::SkinBall));
  return ui;
}
