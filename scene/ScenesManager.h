// Lives in the game scene: on every scene-loaded report it resets the time scale, puts up the
// waiting cover at once and opens the main menu one second later; it also offers the scene
// switches that controls may call.
#pragma once

#include <string>

#include "engine/Component.h"

struct SceneLoad;

class ScenesManager : public Component {
 public:
  static ScenesManager* Instance;

  SceneLoad* ao = nullptr;
  int scene_name = -1;  // build index of the scene requested by loadScene(scene)

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateMenu();
  int CurrentScene() const;
  const std::string& CurrentSceneName() const;
  void loadScene(int scene);
  void loadScene(int scene, bool isAsync);
  void StartLoad();
  void ActivateScene();
  // The scene-loaded report.
  void OnSceneLoaded(int index);

  EZ_OPS(ScenesManager, EZ_OP(UpdateMenu), EZ_OP(StartLoad), EZ_OP(ActivateScene))

 private:
  int subscription_ = 0;
};
