#include "scene/GameScenes.h"

#include "engine/World.h"
#include "flow/LevelFormat.h"
#include "meta/MainMenu.h"
#include "replay/ReplayRecorder.h"
#include "scene/GameScene.h"
#include "scene/GameSceneParts.h"
#include "scene/RunnerScene.h"
#include "state/CurrencyManager.h"
#include "state/DaysManager.h"
#include "state/GameData.h"

void RegisterGameScenes(World& world) {
  world.resources.SetResolver(LevelFormat::ContentFile);
  world.scenes.Register(SceneLoader, "loader", BuildLoaderScene);
  world.scenes.Register(SceneGame, "game", [](World& w) {
    GameObject& game = w.CreateObject("Game");
    // GameData initialises first: the other managers read GameData::data in theirs.
    game.AddComponent<GameData>();
    BuildLevelFlow(w);
    BuildRunnerObjects(w);
    BuildLook(w);
    game.AddComponent<CurrencyManager>();
    game.AddComponent<DaysManager>();
  });
}

void QuitGame(World& world) {
  if (ReplayRecorder* r = ReplayRecorder::Instance) r->SessionEnded();
  SaveGame(world);
}

void SaveGame(World& world) {
  // Quitting before the game scene came up leaves nothing to save but the settings.
  // The menu saves when the application quits.
  if (MainMenu::Instance) MainMenu::Instance->OnApplicationQuit();
  else if (GameData::data) GameData::data->Save();
  else world.settings.Flush();
}
