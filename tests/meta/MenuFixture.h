// The game brought up to its menu, with rewarded videos that play to the end, and the
// player's taps on the screens by path.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"
#include "tests/flow/GameWorld.h"

namespace menutest {

class MenuWorld {
 public:
  explicit MenuWorld(flowtest::GameWorldOptions o = {}) : gw(o) {
    gw.world->services().ads = AdsMode::Watch;
    gw.LoadGameScene();
    gw.Run(1.5f);  // the menu opens one second after the load report
  }
  World& world() { return *gw.world; }
  // A finger's tap: the press and release land two frames after the call.
  bool Press(const std::string& path) {
    gw.Run(0.2f);
    const bool ok = gw.world->ui().Press(path);
    gw.Run(2.f / 60.f);
    return ok;
  }
  // Past the services' start-up and the scene's first seconds, when videos may be asked for.
  void WaitForVideos() { gw.Run(6.f); }
  // A requested video plays to its end and its completion is delivered.
  void WatchVideo() { gw.Run(gw.world->services().videoLength + 0.5f); }

  flowtest::GameWorld gw;
};

}  // namespace menutest
