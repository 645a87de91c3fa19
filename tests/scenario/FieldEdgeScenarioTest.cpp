// The whole game headless with the real side walls: a new player's fast swipe keeps the runner
// on the field, and a runner that is off it anyway (beside the walls or below the ground) ends
// its attempt as a fall and goes on from its restore point; the trace tells.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UISystem.h"
#include "flow/LevelManager.h"
#include "run/IngameLogic.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

class FieldEdgeScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    w = gw.world.get();
    ASSERT_TRUE(w->trace.Open(gw.dataDir + "/trace.jsonl"));
    gw.LoadGameScene();
    gw.Run(2.f);
    w->ui().UpdateLayout();
    ASSERT_TRUE(w->ui().Press("UI/Play/Content/PlayButton"));
    gw.Run(0.5f);
    player = MainPlayer::player();
    ASSERT_TRUE(player && player->isRun);
  }
  std::vector<nlohmann::json> Events(const std::string& name) {
    w->trace.Close();
    std::ifstream in(gw.dataDir + "/trace.jsonl");
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line);
      if (j["event"] == name) out.push_back(std::move(j));
    }
    return out;
  }

  LogCapture log;
  GameWorld gw;
  World* w = nullptr;
  GamePlayer* player = nullptr;
};

// 300 pixels in 0.6 s to the right, held there, then the same to the left: the runner meets
// each side wall and stays inside it, still running.
TEST_F(FieldEdgeScenario, AFastSwipeKeepsTheRunnerWithinTheWalls) {
  float widest = 0.f;
  auto drag = [&](float from, float to) {
    for (int i = 0; i <= 36; ++i) {
      w->input.SetPointer(true, Vec2(from + (to - from) * float(i) / 36.f, 600.f));
      w->Frame(1.f / 60.f);
      widest = std::max(widest, std::abs(player->PlayerTransform()->position().x));
    }
    for (int i = 0; i < 30; ++i) {
      w->Frame(1.f / 60.f);
      widest = std::max(widest, std::abs(player->PlayerTransform()->position().x));
    }
  };
  drag(120.f, 420.f);
  const float right = player->PlayerTransform()->position().x;
  drag(420.f, 120.f);
  w->input.SetPointer(false, Vec2(120.f, 600.f));
  gw.Run(0.5f);
  EXPECT_GT(right, 15.f) << "the swipe reached the right side";
  EXPECT_LT(player->PlayerTransform()->position().x, -15.f) << "and then the left";
  EXPECT_LE(widest, LevelManager::FieldHalfWidth);
  EXPECT_TRUE(player->isRun && !player->isKicked);
  EXPECT_TRUE(Events("fell").empty());
}

// Swept hard against either wall in one frame and held there for a second, at places along
// the road far from its middle: the runner slides along the wall without going into it, without
// knocks where the wall's pieces meet, and keeps running.
TEST_F(FieldEdgeScenario, ARunnerHeldAgainstAWallSlidesAlongIt) {
  const float inside = LevelManager::FieldHalfWidth - player->col->radius() * GamePlayer::Scale;
  for (const float side : {-1.f, 1.f})
    for (const float z : {80.f, 280.f, 480.f}) {
      SCOPED_TRACE("side " + std::to_string(int(side)) + " at z " + std::to_string(int(z)));
      ASSERT_TRUE(player->isRun && !player->isKicked);
      player->rb->SetPosition(Vec3(side * 18.f, 0.f, z));
      w->input.SetPointer(true, Vec2(270.f, 600.f));
      w->Frame(1.f / 60.f);
      w->input.SetPointer(true, Vec2(270.f + side * 240.f, 600.f));
      float widest = 0.f, nearest = inside;
      for (int i = 0; i < 60; ++i) {
        w->Frame(1.f / 60.f);
        const float x = std::abs(player->rb->position().x);
        widest = std::max(widest, x);
        if (i < 20) continue;  // on its way to the wall
        nearest = std::min(nearest, x);
      }
      w->input.SetPointer(false, Vec2(270.f + side * 240.f, 600.f));
      w->Frame(1.f / 60.f);
      EXPECT_LE(widest, inside) << "into the wall";
      EXPECT_GT(nearest, widest - 0.001f) << "knocked off the wall";
      EXPECT_TRUE(player->isRun && !player->isKicked);
    }
  EXPECT_TRUE(Events("fell").empty());
}

// Put beside the walls or under the ground: the attempt ends as a fall, costing no heart, and
// the fail screen puts the runner back at its restore point.
TEST_F(FieldEdgeScenario, ARunnerOffTheFieldFallsAndGoesOnFromItsRestorePoint) {
  struct Case {
    const char* what;
    Vec3 offset;
  };
  const Case cases[] = {{"beside the right wall", {30.f, 0.f, 0.f}},
                        {"beside the left wall", {-40.f, 3.f, 0.f}},
                        {"under the ground", {0.f, -8.f, 0.f}}};
  IngameLogic& logic = *IngameLogic::Instance;
  std::vector<Vec3> at;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(player->isRun && !player->isKicked);
    const Vec3 p = player->PlayerTransform()->position() + c.offset;
    player->rb->SetPosition(p);
    at.push_back(p);
    gw.Run(0.1f);
    EXPECT_TRUE(player->isKicked);
    EXPECT_EQ(logic.heart_count, 3);
    ASSERT_TRUE(gw.RunUntil([&] { return player->isRun && !player->isKicked; }, 3.f)) << "not put back";
    EXPECT_NEAR(player->PlayerTransform()->position().z, player->restorePosition.z, 1.f);
    gw.Run(0.5f);
  }
  const auto fell = Events("fell");
  ASSERT_EQ(fell.size(), std::size(cases));
  for (size_t i = 0; i < fell.size(); ++i) {
    EXPECT_NEAR(fell[i]["x"].get<double>(), at[i].x, 1.5);
    EXPECT_NEAR(fell[i]["y"].get<double>(), at[i].y, 1.5);
    EXPECT_NEAR(fell[i]["z"].get<double>(), at[i].z, 2.0);  // found on the next frame
  }
  EXPECT_EQ(Events("run_finished").size(), std::size(cases));
  EXPECT_EQ(Events("restored").size(), std::size(cases));
}

}  // namespace
