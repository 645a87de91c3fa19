// The pieces the game scene is built from (GameScene.cpp puts them together in order).
#pragma once

#include "run/UIManager.h"

class GameObject;
class LevelManager;
class MainMenu;
class MenuSettings;
class NewCountryLogic;
class NewRankLogic;
class ProgressLogic;
class ShopLogic;
class UpgradeLogic;
class World;

struct MenuManagers {
  MainMenu& menu;
  ProgressLogic& progress;
  NewCountryLogic& newCountry;
  NewRankLogic& newRank;
  MenuSettings& settings;
  ShopLogic& shop;
  UpgradeLogic& upgrades;
};

// Which layers meet: a defender's feet only the ground, ragdolls only the ground and each other,
// pushers only props. Idempotent.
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
void LayoutSettings(World& w, GameObject& screen, MenuSettings& settings);
void LayoutShop(World& w, GameObject& screen, ShopLogic& shop);
// The upgrade panel, on the main menu's screen.
void LayoutUpgrades(World& w, GameObject& menuScreen, UpgradeLogic& upgrades);
// The fly-in's icon pools and the wallet counters they fly to.
void LayoutRewardAnimationHUD(World& w, GameObject& screen);
// The reward gift's screen with its RewardGift.
void LayoutRewardGift(World& w, GameObject& screen);
// The chest game's preview and chest screens, with the BonusGame on the second.
void LayoutBonusGame(World& w, GameObject& preview, GameObject& chests);
// The skin screen and its two tab screens, with the catalogue (SkinsMenu) on the first.
void LayoutSkins(World& w, GameObject& types, GameObject& body, GameObject& ball);
// The flag pictures and textures of the twelve countries and the world's flag material.
void SetUpCountryFlags(World& w, ProgressLogic& progress);
namespace roads {
constexpr float Start = -90.f;  // behind the runner's start, 60 units before the start line
constexpr float NormalLength = 2000.f;
constexpr float ChaseLength = 2600.f;
}  // namespace roads
// The normal and the long chase road with their side colliders, and the finish zone's anchor.
void BuildRoads(World& w, LevelManager& levels);
// ShaderManager and WeatherManager, the road surfaces and their textures, the sky backdrop
// (after the roads and the camera exist).
void BuildLook(World& w);
// The finish zone's trigger, end-zone ground, posts and celebration effects on `zone`.
void BuildFinishZone(World& w, GameObject& zone);
