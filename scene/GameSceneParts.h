// The pieces the game scene is built from (GameScene.cpp puts them together in order).
#pragma once

#include "run/UIManager.h"

class GameObject;
class LevelManager;
class MainMenu;
class NewCountryLogic;
class NewRankLogic;
class ProgressLogic;
class World;

struct MenuManagers {
  MainMenu& menu;
  ProgressLogic& progress;
  NewCountryLogic& newCountry;
  NewRankLogic& newRank;
};

// Which layers meet: a defender's feet only the ground, ragdolls only the ground and each other.
void SetUpLayers(World& w);
// "UI" with the UIManager and one screen per screen number, in number order; the screens of
// the level flow and the menu are laid out, the others are empty until their Parts fill them.
GameObject& BuildScreens(World& w, const MenuManagers& m);
void LayoutWaiting(World& w, GameObject& screen);
void LayoutMainMenu(World& w, GameObject& screen, MainMenu& menu);
void LayoutPlay(World& w, GameObject& screen, MainMenu& menu);
void LayoutProgressLine(World& w, GameObject& screen, ProgressLogic& progress);
void LayoutNewCountry(World& w, GameObject& screen, NewCountryLogic& logic);
void LayoutNewRank(World& w, GameObject& screen, NewRankLogic& logic);
// The fly-in's icon pools and the wallet counters they fly to.
void LayoutRewardAnimationHUD(World& w, GameObject& screen);
// The reward gift's screen with its RewardGift.
void LayoutRewardGift(World& w, GameObject& screen);
// The chest game's preview and chest screens, with the BonusGame on the second.
void LayoutBonusGame(World& w, GameObject& preview, GameObject& chests);
// A screen without content yet: the title (a term) and a close button back to the menu.
void LayoutPlaceholder(World& w, GameObject& screen, UIManager::id id, const char* titleTerm);
// The skin screen and its two tab screens, with the catalogue (SkinsMenu) on the first.
void LayoutSkins(World& w, GameObject& types, GameObject& body, GameObject& ball);
// The flag pictures and textures of the twelve countries and the world's flag material.
void SetUpCountryFlags(World& w, ProgressLogic& progress);
// The normal and the long chase road with their side colliders, and the finish zone's anchor.
void BuildRoads(World& w, LevelManager& levels);
// The finish zone's trigger, end-zone ground, posts and celebration effects on `zone`.
void BuildFinishZone(World& w, GameObject& zone);
