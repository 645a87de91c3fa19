#include "scene/GameScenes.h"

#include "engine/World.h"

void RegisterGameScenes(World& world) {
  world.scenes.Register(SceneLoader, "loader", [](World& w) {
    // Until the boot sequence exists, the loader goes straight on to the game scene.
    w.scenes.LoadSceneAsync(SceneGame);
  });
  world.scenes.Register(SceneGame, "game", [](World& w) { w.CreateObject("Game"); });
}

void QuitGame(World& world) { world.settings.Flush(); }
