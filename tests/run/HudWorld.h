// The whole game brought up to its menu for the HUD's tests, with the steps of a run: Play
// pressed as a finger would, frames of 1/60 s, the run's screens by number.
#pragma once

#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/ui/UISystem.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "tests/flow/GameWorld.h"

class HudWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    gw_.LoadGameScene();
    ASSERT_TRUE(gw_.RunUntil([] { return Shown(UIManager::id::Play); }, 10.f)) << "the menu never offered Play";
  }
  void TearDown() override { Log::SetQuiet(false); }

  static bool Shown(UIManager::id id) { return UIManager::Screen(id)->shown(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) gw_.world->Frame(1.f / 60.f);
  }
  // Play pressed; true once the runner runs.
  bool StartRun() {
    gw_.Run(0.5f);
    if (!gw_.world->ui().Press("UI/Play/Content/PlayButton")) return false;
    return gw_.RunUntil([] { return MainPlayer::player()->IsRun(); }, 2.f);
  }
  // The runner held at the start, where no defender comes for it, so nothing but the test
  // ends or restarts the run.
  static void StandStill() {
    GamePlayer& runner = *MainPlayer::player();
    runner.SetEnabled(false);
    runner.rb->isKinematic = true;
  }

  flowtest::GameWorld gw_;
};
