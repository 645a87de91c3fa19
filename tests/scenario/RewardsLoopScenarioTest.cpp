// Eighteen levels headless with every video watched, as `endzone --headless --autoplay 18 --ads
// watch --seed 7` runs them on a fresh data folder (the bot's own keys open the chest game only
// after level 12): the bot passes the reward gift and the chest game, opens the skin screen once, and the wallet saved at the end is the trace's sum of every
// credit and debit.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "engine/FileIO.h"
#include "engine/Log.h"
#include "state/SaveFile.h"

TEST(RewardsLoop, EighteenLevelsPassTheGiftAndTheChestGameAndTheSavedWalletIsTheTracesSum) {
  const std::string dir = std::string(EZ_BINARY_DIR) + "/rewards_loop";
  std::remove((dir + "/data.dat").c_str());
  std::remove((dir + "/analytics.jsonl").c_str());
  FileIO::MakeDirs(dir);
  const std::string tracePath = dir + "/trace.jsonl";
  const ParseResult parsed = ParseCommandLine({"--headless", "--autoplay", "18", "--ads", "watch", "--seed", "7",
                                               "--seconds", "3000", "--data-dir", dir, "--trace", tracePath});
  ASSERT_TRUE(parsed.line) << parsed.error;
  Log::SetQuiet(true);
  EXPECT_EQ(RunHeadless(*parsed.line), 0);
  Log::SetQuiet(false);

  std::map<std::string, int> seen;
  long coins = 0, gems = 0;
  double last = 0.0;
  std::ifstream in(tracePath);
  std::string line;
  while (std::getline(in, line)) {
    const auto j = nlohmann::json::parse(line);
    const std::string e = j["event"];
    ++seen[e];
    if (e == "screen_shown" && j["screen"] == "SkinTypes") ++seen["skin screen"];
    last = j["t"].get<double>();
    if (e == "gift_prize" || e == "chest_opened") {
      EXPECT_TRUE(j.contains("kind")) << line;
      EXPECT_TRUE(j.contains("amount")) << line;
    }
    if (e != "wallet") continue;
    coins += j["coins"].get<long>();
    gems += j["gems"].get<long>();
    ASSERT_EQ(j["coins_total"].get<long>(), coins) << line;
    ASSERT_EQ(j["gems_total"].get<long>(), gems) << line;
  }
  EXPECT_LT(last, 2990.0) << "the bot finished its levels and quit";
  EXPECT_EQ(seen["results"], 18);
  EXPECT_GE(seen["gift_shown"], 1);
  EXPECT_GE(seen["gift_prize"], 1);
  EXPECT_GE(seen["chest_game"], 1);
  EXPECT_GE(seen["chest_opened"], 1);
  EXPECT_EQ(seen["skin screen"], 1) << "the skin screen once a session";

  const auto bytes = FileIO::ReadBytes(dir + "/data.dat");
  ASSERT_TRUE(bytes);
  std::string error;
  const auto save = SaveFile::Read(*bytes, error);
  ASSERT_TRUE(save) << error;
  EXPECT_EQ(save->coins, coins);
  EXPECT_EQ(save->gems, gems);
  ASSERT_TRUE(save->cur_skin && save->skins_unlock);
  const int body = save->cur_skin->at(0);
  EXPECT_EQ(save->skins_unlock->values.at(size_t(body)), 1) << "the body skin worn is an unlocked one (row 0)";
  EXPECT_GT(coins, 0);
  EXPECT_GT(gems, 0);
}
