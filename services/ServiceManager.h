// The game's run events as analytics events of the publisher's services: one game-started event
// per run, one game-finished event per completed results sequence, each with the level number as
// five-digit text ("00007"), and custom events ("Ingame:" + the game's text). Nothing is sent
// until the services have reported that their initialisation finished; earlier events are
// dropped, not queued.
//
// Lives in the game scene: it subscribes when it starts.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"

enum class AnalyticsProvider;

class ServiceManager : public Component {
 public:
  static ServiceManager* Instance;

  std::vector<AnalyticsProvider> analytics;
  bool isServicesInitDone = false;

  void Awake() override;
  void Start() override;

  void GameStart();
  // result: the level was won; score: the hearts lost after a win, else the checkpoints passed.
  // The level text is read now, after the menu has prepared the next level.
  void GameFinish(bool result, int score);
  void GameCustom(std::string_view event_data);

  // The level number in decimal, zero-padded to at least five digits, into out.
  static void LevelText(int level, char (&out)[16]);
};
