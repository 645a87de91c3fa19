// The game's whole loop headless, as `endzone --headless --autoplay 3 --ads MODE --seconds 900`
// runs it: the bot plays three levels to their results and moves on; the program quits by
// itself. The trace, the analytics and the save agree on the levels played. And a lost level
// the bot plays through the fail screen and the results with no video to be had.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "app/Autoplay.h"
#include "engine/World.h"
#include "engine/services/Services.h"
#include "run/GameResults.h"
#include "runner/MainPlayer.h"
#include "runner/GamePlayer.h"
#include "state/GameData.h"
#include "state/SaveFile.h"
#include "tests/flow/GameWorld.h"
#include "tests/level/DefenderFixture.h"

namespace {

std::vector<nlohmann::json> Lines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

std::string LevelText(int level) {
  char text[16];
  std::snprintf(text, sizeof text, "%05d", level);
  return text;
}

}  // namespace

class ResultsLoop : public ::testing::TestWithParam<const char*> {};

TEST_P(ResultsLoop, ThreeLevelsPlayedToTheirResultsThenTheProgramQuitsByItself) {
  const std::string ads = GetParam();
  const std::string dir = std::string(EZ_BINARY_DIR) + "/results_loop_" + ads;
  std::remove((dir + "/analytics.jsonl").c_str());
  std::remove((dir + "/data.dat").c_str());
  FileIO::MakeDirs(dir);
  const std::string tracePath = dir + "/trace.jsonl";
  const ParseResult parsed = ParseCommandLine({"--headless", "--autoplay", "3", "--ads", ads, "--seconds", "900",
                                               "--data-dir", dir, "--trace", tracePath});
  ASSERT_TRUE(parsed.line) << parsed.error;
  Log::SetQuiet(true);
  Log::StartCapture();
  EXPECT_EQ(RunHeadless(*parsed.line), 0);
  const bool refused = Log::CapturedContains("NO RV AVAILABLE");
  Log::StopCapture();
  Log::SetQuiet(false);

  const auto trace = Lines(tracePath);
  std::vector<int> began;
  int results = 0, touchdowns = 0, landed = 0;
  double last = 0.0;
  for (const auto& j : trace) {
    const std::string e = j["event"];
    last = j["t"].get<double>();
    if (e == "run_began") began.push_back(j["level"].get<int>());
    if (e == "results") ++results;
    if (e == "touchdown") ++touchdowns;
    if (e == "ball_landed") ++landed;
  }
  EXPECT_EQ(landed, touchdowns) << "every touchdown ends in a thrown ball coming down";
  EXPECT_EQ(results, 3);
  EXPECT_LT(last, 890.0) << "quit by itself";

  const auto analytics = Lines(dir + "/analytics.jsonl");
  std::vector<std::string> started, finished;
  for (const auto& j : analytics) {
    if (j["event"] == "game_started") started.push_back(j["level"]);
    if (j["event"] == "game_finished") finished.push_back(j["level"]);
  }
  // The first run may begin before the services have initialised: its start is not sent.
  ASSERT_EQ(finished.size(), 3u);
  ASSERT_GE(started.size(), 2u);
  const size_t skipped = 3 - started.size();
  for (size_t i = 0; i < started.size(); ++i) EXPECT_EQ(started[i], LevelText(began[i + skipped])) << i;
  // Each finish carries the level the menu prepared next: the following run's.
  for (size_t i = 0; i + 1 < began.size() && i < finished.size(); ++i) EXPECT_EQ(finished[i], LevelText(began[i + 1]));

  const auto bytes = FileIO::ReadBytes(dir + "/data.dat");
  ASSERT_TRUE(bytes);
  std::string error;
  const auto save = SaveFile::Read(*bytes, error);
  ASSERT_TRUE(save) << error;
  if (ads == "watch") {
    // Every level counts as passed: won, or lost and skipped by the offer's video.
    EXPECT_EQ(save->cur_lvl_number, 3);
  } else {
    EXPECT_TRUE(refused);
    EXPECT_LE(save->cur_lvl_number, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Ads, ResultsLoop, ::testing::Values("watch", "none"));

// Needs no throw: three defenders in the middle of the lane take the runner's three hearts.
TEST(ResultsLoopLost, TheBotAnswersBothOffersWithNoVideoToBeHadAndCountsTheLevelWhenTheMenuIsBack) {
  flowtest::LogCapture log;
  flowtest::GameWorld gw;
  World& w = *gw.world;
  const std::string tracePath = gw.dataDir + "/trace.jsonl";
  ASSERT_TRUE(w.trace.Open(tracePath));
  w.services().ads = AdsMode::None;
  AddAutoplay(w, 1);
  gw.LoadGameScene();
  ASSERT_TRUE(gw.RunUntil([] { return MainPlayer::player() && MainPlayer::player()->isRun; }, 5.f));
  const int level = GameData::data->cur_lvl_number;
  const float z0 = MainPlayer::player()->currentPosition.z;
  // Three walls of blockers across the whole lane: the bot steers round what it sees, so there
  // must be no way round.
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k <= 20; ++k)
      BuildDefender(w, "checkpoint", Vec3(-20.f + 2.f * float(k), 0.f, z0 + 60.f + 70.f * float(i)),
                    "blocker" + std::to_string(i) + "_" + std::to_string(k));
  ASSERT_TRUE(gw.RunUntil([&] { return w.quitRequested; }, 60.f));
  w.trace.Close();
  EXPECT_EQ(log.Count("NO RV AVAILABLE"), 2) << "the retry and the skip-level offer, each pressed once";
  EXPECT_EQ(log.Count("autoplay: level 1 finished"), 1);
  EXPECT_EQ(GameData::data->cur_lvl_number, level) << "a lost level is played again";
  std::vector<std::string> events;
  for (const auto& j : Lines(tracePath)) {
    const std::string e = j["event"];
    if (e == "run_lost" || e == "results" || e == "interstitial" || e == "menu_shown") events.push_back(e);
    if (e == "results") {
      EXPECT_FALSE(j["won"].get<bool>());
      EXPECT_EQ(j["stars"].get<int>(), 0);
    }
  }
  EXPECT_EQ(events, (std::vector<std::string>{"menu_shown", "run_lost", "results", "interstitial", "menu_shown"}));
}
