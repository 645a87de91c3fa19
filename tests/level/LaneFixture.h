// The runner's world with level objects built from small level documents, as the loader builds
// them, on the game's layers. The runner starts at z 0; the ground runs to z 700.
#pragma once

#include <string>

#include "run/IngameLogic.h"
#include "scene/GameSceneParts.h"
#include "tests/flow/LevelJson.h"
#include "tests/runner/RunnerFixture.h"

class LaneFixture : public RunnerFixture {
 protected:
  LaneFixture() { SetUpLayers(world); }

  // Builds the objects as one level, closed by a checkpoint and a finish far down the lane; the
  // root, or nullptr when the document is invalid.
  GameObject* Place(leveljson::json objects) {
    const std::string id = "lane" + std::to_string(levels_++);
    objects.push_back(leveljson::Checkpoint(id + "_end", 650.f, 2, 0));
    objects.push_back(leveljson::Obj("FinishPos", id + "_finish", {0, 0, 680}));
    return leveljson::Build(world, leveljson::Level(objects), ("Levels/" + id).c_str());
  }
  // The object of that id below root.
  static GameObject& Named(GameObject& root, const char* id) {
    Transform* t = root.transform.Find(id);
    EXPECT_TRUE(t) << id;
    return t->gameObject();
  }
  // A run begun with three hearts from x on the lane; a run the case before left under way is
  // dropped, as the results would have ended it.
  void BeginAt(float x) {
    player->SetRestorePosition(Vec3(x, 0.f, StaticValues::RestoreBackDistance));
    player->PreparePlayer();
    IngameLogic::Instance->isRunning = false;
    IngameLogic::Instance->BeginIngame();
  }

 private:
  int levels_ = 0;
};
