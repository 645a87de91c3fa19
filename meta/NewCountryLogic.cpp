/*
 * Shows the new-country screen for a fixed time and then passes control to the rank check, which
 * leads on to the menu. ShowNewCountry starts the timer and HideNewLevel ends the screen, so the
 * chain continues only through that timer.
 */
#include "meta/NewCountryLogic.h"

#include "engine/World.h"
#include "meta/NewRankLogic.h"
#include "meta/ProgressLogic.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "run/UIManager.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

NewCountryLogic* NewCountryLogic::Instance = nullptr;

void NewCountryLogic::Awake() { world().RegisterSlot(Instance, this); }

void NewCountryLogic::ShowNewCountry() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWinVoice();
  GameData::data->NewCountry = false;
  UIManager::ShowUI(UIManager::id::NewCountry, false);
  CameraToMenu();
  // The progress line still shows the season just finished: its next country is the one reached.
  if (img_lvl) ProgressLogic::Instance->GetNewCountry().ApplyTo(*img_lvl);
  // Scheduled by name: the string must match the operation listed in the class's EZ_OPS.
  Invoke("HideNewLevel", ShowTime);
}

// Shared with the new-rank screen; does nothing without a camera.
void NewCountryLogic::CameraToMenu() {
  if (CameraManager* cam = CameraManager::Instance) {
    cam->GameSceneSmooth(0.f);
    cam->SetFollowOffset(StaticValues::CameraMenuOffset, false);
    cam->SetRotateOffset(StaticValues::CameraGameRotate, false);
  }
}

void NewCountryLogic::HideNewLevel() {
  UIManager::HideUI(UIManager::id::NewCountry, false);
  NewRankLogic::Instance->PrepareRank();
}
