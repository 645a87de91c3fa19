/*
 * Leads the player through the main menu and on into a run, the settings, the shop or the skins.
 * Show announces the level build, settles the seasonal flags and has the level's season prepared;
 * the LevelReady event then brings up either the new country or the rank step. ShowDone puts the
 * menu on screen, saves and informs the replay objects. Progress flags and skins live in
 * GameData::data, which must exist before these methods run, as must the singletons used here
 * without a null test.
 */
#include "meta/MainMenu.h"

#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "flow/LevelEvents.h"
#include "flow/LevelManager.h"
#include "meta/MenuSettings.h"
#include "meta/NewCountryLogic.h"
#include "meta/NewRankLogic.h"
#include "meta/ProgressLogic.h"
#include "meta/ShopLogic.h"
#include "meta/SkinsMenu.h"
#include "meta/UpgradeLogic.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "presentation/WeatherManager.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "run/GameHUD.h"
#include "run/IngameLogic.h"
#include "run/ResultsEvents.h"
#include "run/UIManager.h"
#include "runner/ControlManager.h"
#include "state/DaysManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

MainMenu* MainMenu::Instance = nullptr;

void MainMenu::Awake() {
  world().RegisterSlot(Instance, this);
  world().events.On<BackToMenu>(*this, [](MainMenu& m, BackToMenu&) { m.Show(); });
  world().events.On<LevelBuildBegins>(*this, [](MainMenu& m, LevelBuildBegins&) {
    if (ReplayRecorder* r = ReplayRecorder::Instance) r->LevelBuildBegins();
    if (ReplayPlayer* p = ReplayPlayer::Playing) p->LevelBuildBegins(m.world());
  });
  world().events.On<LevelReady>(*this, [](MainMenu&, LevelReady&) {
    UIManager::HideUI(UIManager::id::Waiting, false);
    GameData& g = *GameData::data;
    if (g.NewCountry) {
      // Clearing the flag as it is used makes the country step appear once; the next LevelReady
      // goes to the rank step unless the flag is set again.
      g.NewCountry = false;
      NewCountryLogic::Instance->ShowNewCountry();
    } else {
      NewRankLogic::Instance->PrepareRank();
    }
  });
}

void MainMenu::Show() {
  // Every draw that shapes the level's attempt comes after this point (the seasonal events, the
  // weather, the season, the players' skins), so a level's replay, which boots into it, makes
  // them all from the same state as the session did.
  world().events.Raise(LevelBuildBegins{});
  // Decided first: the weather and the level content read the flags.
  CheckHalloween();
  CheckChristmas();
  // Drags in the menu must not steer.
  if (ControlManager::Instance) ControlManager::Instance->SetEnabled(false);
  if (CameraManager::Instance) CameraManager::Instance->BackRotation();
  if (DaysManager::Instance) DaysManager::Instance->UpdateDays();
  if (WeatherManager::Instance) WeatherManager::Instance->RandomWeather();
  LevelManager::Instance->PrepareSeason();
}

// Sets the event flag from the date, then lets a random draw switch it off for this visit. The
// draw is made outside the window as well, so the date does not change how many random numbers are
// used up.
void MainMenu::CheckHalloween() {
  GameData& g = *GameData::data;
  if (!InHalloweenWindow(world().Now().dayOfYear)) {
    g.GoHalloween = false;
  } else {
    g.GoHalloween = true;
    // The stored setting marks the gift as given. Without it, every visit inside the window would
    // put the event's ball skin back on over the player's own choice.
    if (world().settings.GetInt("GoHalloween") <= 0) {
      world().settings.SetInt("GoHalloween", 1);
      g.skins_unlock[1][HalloweenBallSkin] = 1;
      g.cur_skin[1] = HalloweenBallSkin;
    }
  }
  // The gift above does not depend on this draw.
  if (!EventDrawKeeps(world().random.Range(0.f, 100.f))) g.GoHalloween = false;
}

// Works like CheckHalloween but gives no skin. It also takes one draw whatever the date, and that
// draw can only turn the flag off, never on.
void MainMenu::CheckChristmas() {
  GameData& g = *GameData::data;
  if (InChristmasWindow(world().Now().dayOfYear)) {
    g.GoChristmas = true;
    if (world().settings.GetInt("GoChristmas") <= 0) world().settings.SetInt("GoChristmas", 1);
  } else {
    g.GoChristmas = false;
  }
  if (!EventDrawKeeps(world().random.Range(0.f, 100.f))) g.GoChristmas = false;
}

void MainMenu::ShowDone() {
  world().services().ShowConsentBanner();
  world().services().ShowBanner();
  ShowMenuHud();
  ProgressLogic::Instance->PrepareProgress();
  if (MenuSettings::Instance) MenuSettings::Instance->UpdateSettings();
  ::Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("menu_shown", world().time.time).Int("level", StaticValues::GetCurLvlID()).End();
  Save();
  LevelManager::Instance->StartAtMenu();
  // A level's replay starts from this menu, its save just written.
  if (ReplayRecorder* r = ReplayRecorder::Instance) r->MenuShown(StaticValues::GetCurLvlID());
  if (ReplayPlayer* p = ReplayPlayer::Playing) p->MenuShown(StaticValues::GetCurLvlID());
}

void MainMenu::ShowMenuHud() {
  world().services().GameInteractable();
  if (CameraManager* cam = CameraManager::Instance) {
    cam->GameSceneSmooth(0.f);
    cam->RestoreGameSceneSmooth();
    cam->SetFollowOffset(StaticValues::CameraMenuOffset, false);
    cam->SetRotateOffset(StaticValues::CameraGameRotate, false);
  }
  if (GameHUD::Instance) GameHUD::Instance->Show();
  UIManager::ShowUI(UIManager::id::GameCurrency, false);
  UIManager::ShowUI(UIManager::id::MainMenu, false);
  UIManager::ShowUI(UIManager::id::Play, false);
  ProgressLogic::Instance->ShowProgress();
  world().services().ShowCrossPromo();
  if (UpgradeLogic* upgrades = UpgradeLogic::Instance) {
    // On level id 0 ShowUpgrade gets false and the refresh is skipped; from the next level on both
    // are active.
    const bool first = StaticValues::GetCurLvlID() == 0;
    upgrades->ShowUpgrade(!first);
    if (!first) upgrades->RefreshUpgrades();
  }
  RefreshRankUI();
}

// Leaves the HUD and currency screens alone, so each caller hides those it does not want:
// SelectSettings hides both, SelectPlay the currency, SelectShop and SelectSkins the HUD.
void MainMenu::Hide() {
  UIManager::HideUI(UIManager::id::MainMenu, false);
  UIManager::HideUI(UIManager::id::Play, false);
  ProgressLogic::Instance->HideProgress();
  world().services().HideCrossPromo();
}

void MainMenu::RefreshRankUI() {
  const GameData& g = *GameData::data;
  loc_string = "rank_" + std::to_string(g.cur_rank);
  const std::string_view name = world().localization().Get(loc_string);
  std::string label = "<size=40>" + std::to_string(g.RankStars);
  const int ranks = int(std::size(StaticValues::rank_ranges));
  // The next rank's threshold is added only if there is one. With 3 stars at rank 0 the label
  // starts with "3 / " and rank_ranges[1]; at the last rank it shows the star count alone.
  if (g.cur_rank + 1 < ranks) label += " / " + std::to_string(StaticValues::rank_ranges[size_t(g.cur_rank + 1)]);
  label += "<sprite=0>\n<size=55>";
  label += name;
  if (text_rank) text_rank->SetText(label);
}

void MainMenu::SelectPlay() {
  // While blockStart is set, the tap is dropped before the camera, the screens or the run are
  // touched.
  if (blockStart) return;
  if (CameraManager::Instance)
    CameraManager::Instance->SetFollowOffset(
        GameData::data->ChaseMode ? StaticValues::CameraIngameOffset_far : StaticValues::CameraIngameOffset_gen, true);
  TapSound();
  Hide();
  IngameLogic::Instance->BeginIngame();
  UIManager::HideUI(UIManager::id::GameCurrency, false);
  ProgressLogic::Instance->HideProgress();
  // The check waits three seconds, so it does not fall into the switch from menu to run.
  Invoke("CheckFPS", 3.f);
}

void MainMenu::CheckFPS() {
  if (MenuSettings::Instance) MenuSettings::Instance->CheckFPS();
}

void MainMenu::SelectSettings() {
  TapSound();
  UIManager::ShowUI(UIManager::id::Settings, false);
  UIManager::HideUI(UIManager::id::GameHUD, false);
  UIManager::HideUI(UIManager::id::GameCurrency, false);
  Hide();
}

void MainMenu::SelectShop() {
  TapSound();
  Hide();
  UIManager::HideUI(UIManager::id::GameHUD, false);
  ShopLogic::Instance->ShowShop();
}

// The skin catalogue opens its screen itself once it exists; until then the screen is shown
// here, with its placeholder content.
void MainMenu::SelectSkins() {
  TapSound();
  Hide();
  UIManager::HideUI(UIManager::id::GameHUD, false);
  SkinsMenu::Instance->ShowSkins();
}

// Also saves on quitting, so changes made since the save in ShowDone are written out.
void MainMenu::OnApplicationQuit() { Save(); }

void MainMenu::Save() { GameData::data->Save(); }

void MainMenu::TapSound() {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(0);
}
