// The whole game headless, as `endzone --headless --autoplay 1 --seconds 20 --trace T` runs it:
// the menu comes up, the bot taps Play, the runner runs down the lane; the trace tells.
#include <gtest/gtest.h>

#include <cmath>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/FileIO.h"
#include "engine/Log.h"

TEST(RunScenario, AutoplayTapsPlayAndTheRunnerRunsDownTheLaneAt50) {
  Log::SetQuiet(true);
  const std::string dir = std::string(EZ_BINARY_DIR) + "/run_scenario";
  FileIO::MakeDirs(dir);
  const std::string trace = dir + "/trace.jsonl";
  const ParseResult parsed = ParseCommandLine(
      {"--headless", "--autoplay", "1", "--seconds", "12", "--data-dir", dir, "--trace", trace});
  ASSERT_TRUE(parsed.line) << parsed.error;
  EXPECT_EQ(RunHeadless(*parsed.line), 0);
  Log::SetQuiet(false);

  std::ifstream in(trace);
  std::string line;
  bool began = false;
  int samples = 0;
  double lastZ = -1e9;
  while (std::getline(in, line)) {
    const auto j = nlohmann::json::parse(line);
    if (j["event"] == "run_began") began = true;
    if (j["event"] != "runner") continue;
    ASSERT_TRUE(began);
    ++samples;
    EXPECT_NEAR(j["speed"].get<double>(), 50.0, 1e-6);
    EXPECT_NEAR(j["vz"].get<double>(), 50.0, 0.5);
    EXPECT_LE(std::abs(j["x"].get<double>()), 17.0);  // the bot keeps to the lanes it looks down
    if (lastZ > -1e9) {
      EXPECT_NEAR(j["z"].get<double>() - lastZ, 25.0, 0.6);  // 0.5 s at 50
    }
    lastZ = j["z"].get<double>();
  }
  EXPECT_TRUE(began);
  EXPECT_GE(samples, 15);
}
