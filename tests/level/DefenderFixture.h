// The runner's world with defenders placed as a level places them: built by the level builder
// from level objects, their ragdoll copies under an EnemyRBs holder, their models dressed as a
// run begins. The runner stands at z 0; the ground runs to z 700.
#pragma once

#include <string>

#include "flow/LevelBuilder.h"
#include "level/EnemyRBs.h"
#include "level/GameEnemy.h"
#include "run/IngameLogic.h"
#include "tests/runner/RunnerFixture.h"

// A defender of `type` ("run", "stay", "checkpoint") at pos, facing the runner, built as a level
// builds it, prepared and dressed; id names it.
inline GameEnemy& BuildDefender(World& world, const char* type, const Vec3& pos, const std::string& id) {
  LevelData level;
  LevelObject o;
  o.kind = "GameEnemy";
  o.id = id;
  o.tag = "enm";
  o.position = pos;
  o.rotation = Vec3(0.f, 180.f, 0.f);
  o.values.emplace_back("type", std::string(type));
  level.objects.push_back(o);
  GameObject* root = LevelBuilder::BuildLevel(world, level, "Levels/test" + o.id, nullptr);
  GameEnemy* e = root->GetComponentInChildren<GameEnemy>();
  e->PrepareEnemy();
  e->RefreshEnemySkin();
  return *e;
}

class DefenderFixture : public RunnerFixture {
 protected:
  DefenderFixture() {
    world.BeginBuild();
    world.CreateObject("EnemyRBs").AddComponent<EnemyRBs>();
    world.EndBuild();
  }

  GameEnemy& Defender(const char* type, const Vec3& pos) {
    return BuildDefender(world, type, pos, "enemy" + std::to_string(count_++));
  }
  int Kicks() const { return IngameLogic::Instance->kicks_count; }

 private:
  int count_ = 0;
};
