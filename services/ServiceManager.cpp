/*
 * Passes run events to the services once isServicesInitDone is set by the callback that Start
 * subscribes; until then each sender returns early.
 */
#include "services/ServiceManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/World.h"
#include "engine/services/Services.h"
#include "state/StaticValues.h"

ServiceManager* ServiceManager::Instance = nullptr;

void ServiceManager::Awake() {
  world().RegisterSlot(Instance, this);
  analytics.clear();
}

void ServiceManager::Start() {
  // Cleared before subscribing, so a callback that came during the subscription would not have its
  // result overwritten.
  isServicesInitDone = false;
  world().services().SubscribeInitFinished([this] { isServicesInitDone = true; });
}

// Five is a minimum width: 7 gives "00007", 123456 stays whole. A 32-bit int needs at most 11
// characters and the terminator, which fits in 16.
void ServiceManager::LevelText(int level, char (&out)[16]) { std::snprintf(out, sizeof out, "%05d", level); }

void ServiceManager::GameStart() {
  if (!isServicesInitDone) return;
  char level[16];
  LevelText(StaticValues::GetCurLvlID(), level);
  world().services().GameStarted(level);
}

void ServiceManager::GameFinish(bool result, int score) {
  if (!isServicesInitDone) return;
  char level[16];
  LevelText(StaticValues::GetCurLvlID(), level);
  world().services().GameFinished(result, score, level);
}

void ServiceManager::GameCustom(std::string_view event_data) {
  if (!isServicesInitDone) return;
  // Added only when absent, so repeated events do not grow the list.
  if (std::find(analytics.begin(), analytics.end(), AnalyticsProvider::Gameplay) == analytics.end())
    analytics.push_back(AnalyticsProvider::Gameplay);
  world().services().CustomEvent("Ingame:" + std::string(event_data), analytics);
}
