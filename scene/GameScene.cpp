/*
 * Sets the collision layers, then creates the level flow's objects and joins them through pointers
 * and references. The level manager comes first, because the finish anchor is stored in it and the
 * road builder receives it. The menu's managers all sit on one object and reach the screens as one
 * bundle of references, so they must exist before the screens are built.
 */
#include "scene/GameScene.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "flow/LevelManager.h"
#include "level/EnemyRBs.h"
#include "meta/MainMenu.h"
#include "meta/MenuSettings.h"
#include "meta/NewCountryLogic.h"
#include "meta/NewRankLogic.h"
#include "meta/ProgressLogic.h"
#include "meta/ShopLogic.h"
#include "meta/UpgradeLogic.h"
#include "presentation/AudioManager.h"
#include "presentation/GameLayers.h"
#include "scene/GameSceneParts.h"
#include "scene/ScenesManager.h"
#include "services/ABTestLogic.h"
#include "services/AdsManager.h"
#include "services/ServiceManager.h"

void SetUpLayers(World& w) {
  PhysicsWorld& physics = w.physics();
  // Each pass only switches pairs off. When layer is Ragdoll, feet and pushers stop meeting it,
  // while the middle test skips it, so ragdolls still meet each other.
  for (int layer = 0; layer < LayerMatrix::Count; ++layer) {
    if (layer != GameLayers::Terrain) physics.IgnoreLayerCollision(GameLayers::EnemyFeet, layer);
    if (layer != GameLayers::Terrain && layer != GameLayers::Ragdoll)
      physics.IgnoreLayerCollision(GameLayers::Ragdoll, layer);
    if (layer != GameLayers::Props) physics.IgnoreLayerCollision(GameLayers::Pushers, layer);
  }
}

void BuildLevelFlow(World& w) {
  SetUpLayers(w);
  GameObject& level = w.CreateObject("Level");
  LevelManager& levels = level.AddComponent<LevelManager>();
  levels.thisTransform = &level.transform;
  GameObject& finish = w.CreateObject("FinishZone");
  levels.trans_finish = &finish.transform;
  BuildFinishZone(w, finish);
  BuildRoads(w, levels);
  w.CreateObject("EnemyRBs").AddComponent<EnemyRBs>();

  w.CreateObject("ScenesManager").AddComponent<ScenesManager>();
  GameObject& ads = w.CreateObject("Ads");
  ads.AddComponent<AdsManager>();
  ads.AddComponent<ServiceManager>();
  ads.AddComponent<ABTestLogic>();
  w.CreateObject("Audio").AddComponent<AudioManager>();

  GameObject& menuObject = w.CreateObject("Menu");
  MainMenu& menu = menuObject.AddComponent<MainMenu>();
  ProgressLogic& progress = menuObject.AddComponent<ProgressLogic>();
  NewCountryLogic& newCountry = menuObject.AddComponent<NewCountryLogic>();
  NewRankLogic& newRank = menuObject.AddComponent<NewRankLogic>();
  MenuSettings& settings = menuObject.AddComponent<MenuSettings>();
  ShopLogic& shop = menuObject.AddComponent<ShopLogic>();
  UpgradeLogic& upgrades = menuObject.AddComponent<UpgradeLogic>();
  // Gives the progress manager its flag pictures before the screens that receive it are built.
  SetUpCountryFlags(w, progress);
  // The braces fill MenuManagers by position, so this order must match the order of the struct's
  // fields.
  BuildScreens(w, MenuManagers{menu, progress, newCountry, newRank, settings, shop, upgrades});
}
