#include "meta/NewCountryLogic.h"

#include "engine/World.h"
#include "meta/NewRankLogic.h"
#include "meta/ProgressLogic.h"
#include "presentation/AudioManager.h"
#include "run/UIManager.h"
#include "state/GameData.h"

NewCountryLogic* NewCountryLogic::Instance = nullptr;

void NewCountryLogic::Awake() { world().RegisterSlot(Instance, this); }

void NewCountryLogic::ShowNewCountry() {
  if (AudioManager::Instance) AudioManager::Instance->PlayWinVoice();
  GameData::data->NewCountry = false;
  UIManager::ShowUI(UIManager::id::NewCountry, false);
  // The progress line still shows the season just finished: its next country is the one reached.
  if (img_lvl) ProgressLogic::Instance->GetNewCountry().ApplyTo(*img_lvl);
  Invoke("HideNewLevel", ShowTime);
}

void NewCountryLogic::HideNewLevel() {
  UIManager::HideUI(UIManager::id::NewCountry, false);
  NewRankLogic::Instance->PrepareRank();
}
