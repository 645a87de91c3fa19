// A small world for the runner: the game record, a long flat ground on the terrain layer and
// the runner's part of the game scene (no screens, no level). The runner stands prepared at its
// restore point; Run(n) steps n frames of 1/60 s, RunUntil(pred, s) until pred holds.
#pragma once

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "meta/SkinsMenu.h"
#include "presentation/GameLayers.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "scene/RunnerScene.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

class RunnerFixture : public ::testing::Test {
 protected:
  static constexpr float Frame60 = 1.f / 60.f;

  explicit RunnerFixture(float dpi = 400.f) {
    Log::SetQuiet(true);
    world.screen.dpi = dpi;
    world.BeginBuild();
    data = &world.CreateObject("Game").AddComponent<GameData>();
    // The catalogue the runner and every character dress from.
    world.CreateObject("Skins").AddComponent<SkinsMenu>();
    ground = &Block("Ground", Vec3(0.f, -0.5f, 300.f), Vec3(44.f, 1.f, 800.f), GameLayers::Terrain);
    world.EndBuild();
    BuildRunnerObjects(world);
    player = MainPlayer::player();
    control = ControlManager::Instance;
    player->PreparePlayer();
  }
  ~RunnerFixture() override { Log::SetQuiet(false); }

  GameObject& Block(const char* name, const Vec3& at, const Vec3& size, int layer = GameLayers::Default) {
    GameObject& o = world.CreateObject(name);
    o.layer = layer;
    o.transform.SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
  }
  void Run(int frames, float dt = Frame60) {
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
  // Runs frames until pred holds or `seconds` pass; true when it held.
  template <class Pred>
  bool RunUntil(Pred pred, float seconds) {
    for (int i = 0; i < int(seconds * 60.f); ++i) {
      if (pred()) return true;
      Run(1);
    }
    return pred();
  }
  // Starts running as a run does: steering paused for 0, then the runner going.
  void Go() {
    control->PrepareSensetive();
    control->PauseInput(0.f);
    player->Begin();
  }
  void Finger(bool down, float x) { world.input.SetPointer(down, Vec2(x, 500.f)); }

  World world;
  GameData* data = nullptr;
  GameObject* ground = nullptr;
  GamePlayer* player = nullptr;
  ControlManager* control = nullptr;
};
