// The whole game headless with the real physics: a tap on Play, three defenders
// stand in the runner's way, the third contact tackles it, the retry offer comes, its video is
// watched and the runner goes on from its restore point with three hearts; the trace tells.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"
#include "run/IngameFail.h"
#include "run/IngameLogic.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "tests/flow/GameWorld.h"
#include "tests/level/DefenderFixture.h"

using namespace flowtest;

TEST(FailRetryScenario, ThreeTacklesOnAFreshRunLeadToTheOfferAndAWatchedVideoPutsTheRunnerBackWithThreeHearts) {
  LogCapture log;
  GameWorld gw;
  World& w = *gw.world;
  const std::string trace = gw.dataDir + "/trace.jsonl";
  ASSERT_TRUE(w.trace.Open(trace));
  w.services().ads = AdsMode::Watch;
  gw.LoadGameScene();
  gw.Run(2.f);
  w.ui().UpdateLayout();
  ASSERT_TRUE(w.ui().Press("UI/Play/Content/PlayButton"));
  GamePlayer& player = *MainPlayer::player();
  IngameLogic& logic = *IngameLogic::Instance;
  // Straight ahead of the runner, far enough apart for each hit's protection to pass.
  const float z0 = player.currentPosition.z;
  for (int i = 0; i < 3; ++i)
    BuildDefender(w, "checkpoint", Vec3(0.f, 0.f, z0 + 60.f + 70.f * float(i)), "blocker" + std::to_string(i));

  ASSERT_TRUE(gw.RunUntil([&] { return player.isKicked; }, 20.f)) << "hearts left " << logic.heart_count;
  EXPECT_EQ(logic.heart_count, 0);
  EXPECT_EQ(logic.hit_count, 3);
  IngameFail& fail = *IngameFail::Instance;
  ASSERT_TRUE(gw.RunUntil([&] { return fail.isReadyToNext; }, 10.f));
  gw.Run(5.f);  // well past the rewarded videos' delay after the load
  w.ui().UpdateLayout();
  ASSERT_TRUE(w.ui().Press("UI/IngameStars/Content/Offer"));
  gw.Run(2.f + 1.5f + 0.2f);  // the video, then the refill until the reset
  EXPECT_EQ(logic.heart_count, 3);
  EXPECT_TRUE(player.isRun && player.enabled() && !player.isKicked);
  EXPECT_EQ(log.Count("NO RV AVAILABLE"), 0);
  w.trace.Close();

  std::ifstream in(trace);
  std::string line;
  std::vector<std::string> events;
  std::vector<int> heartsLost;
  double restoredZ = 1e9;
  bool watched = false;
  while (std::getline(in, line)) {
    const auto j = nlohmann::json::parse(line);
    const std::string e = j["event"];
    if (e == "runner" || e == "screen_shown" || e == "screen_hidden" || e == "enemy_kicked") continue;
    events.push_back(e);
    if (e == "heart_lost") heartsLost.push_back(j["hearts"].get<int>());
    if (e == "tackled") {
      EXPECT_EQ(j["hearts"].get<int>(), 0);
    }
    if (e == "retry") watched = j["watched"].get<bool>();
    if (e == "restored") restoredZ = j["z"].get<double>();
  }
  EXPECT_EQ(heartsLost, (std::vector<int>{2, 1, 0})) << "one heart_lost per heart";
  EXPECT_TRUE(watched);
  EXPECT_NEAR(restoredZ, player.restorePosition.z, 1.0);
  const std::vector<std::string> order = {"run_began", "heart_lost", "heart_lost", "heart_lost", "tackled",
                                          "run_finished", "retry_offered", "retry", "restored"};
  std::vector<std::string> seen;
  for (const std::string& e : events)
    if (std::find(order.begin(), order.end(), e) != order.end()) seen.push_back(e);
  EXPECT_EQ(seen, order);
}
