// A bot-played level recorded and played back gives the same trace, byte for byte: one level of
// every season, at the easiest and the hardest difficulty, each its own test so they run in
// parallel.
#include <gtest/gtest.h>

#include <sstream>

#include "replay/ReplayFile.h"
#include "tests/replay/ReplayFixture.h"

using namespace replaytest;

namespace {

struct Case {
  int level;
  int difficulty;
};

// Season s, its level s % 9: every season and every place in a season (chase levels included).
// Under the sanitizers, which watch the recording and playback code rather than the levels and
// run every game ten times slower, three seasons stand for the twelve.
std::vector<Case> Cases() {
#if defined(__SANITIZE_ADDRESS__)
  const int step = 5;
#else
  const int step = 1;
#endif
  std::vector<Case> cases;
  for (int difficulty : {0, 3})
    for (int season = 0; season < 12; season += step) cases.push_back({season * 9 + season % 9, difficulty});
  return cases;
}

class ReplayRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayRoundTrip, TheReplayOfARecordedLevelWritesTheSameTrace) {
  const Case c = GetParam();
  const fs::path data = Scratch("data"), out = Scratch("out");
  WriteLevelSave(data, c.level, c.difficulty);
  const std::string seed = std::to_string(c.level * 7 + c.difficulty + 1);
  ASSERT_EQ(RunGame("--data-dir " + data.string() + " --autoplay 1 --seconds 400 --ads skip --record-session --seed " + seed +
                        " --trace " + (out / "record.jsonl").string(),
                    out / "record.log"),
            0)
      << ReadText(out / "record.log");
  const std::string recorded = ReadText(out / "record.jsonl");
  ASSERT_NE(recorded.find("\"event\":\"run_began\",\"t\":"), std::string::npos);
  ASSERT_NE(recorded.find("\"level\":" + std::to_string(c.level) + ",\"hearts\":3"), std::string::npos)
      << "the run is on the level asked for";
  ASSERT_NE(recorded.find("\"event\":\"results\""), std::string::npos) << "the level was played to its results";

  const fs::path replay = data / "replays" / "session.ezr";
  const auto bytes = FileIO::ReadBytes(replay.string());
  ASSERT_TRUE(bytes);
  std::string error;
  const auto file = replay::Decode(*bytes, error);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->header.level, c.level);
  EXPECT_EQ(file->header.difficulty, c.difficulty);

  ASSERT_EQ(RunGame("--replay " + replay.string() + " --trace " + (out / "replay.jsonl").string(), out / "replay.log"),
            0)
      << ReadText(out / "replay.log");
  const std::string replayed = ReadText(out / "replay.jsonl");
  EXPECT_EQ(replayed.size(), recorded.size());
  EXPECT_TRUE(replayed == recorded) << "the first difference is at byte "
                                    << std::mismatch(replayed.begin(), replayed.end(), recorded.begin(),
                                                     recorded.end()).first - replayed.begin();
  fs::remove_all(data);
  fs::remove_all(out);
}

// A measurement session's fixed course is part of what it began from: its replay plays the
// same levels at the same difficulty, not the save's own progression.
TEST(ReplayRoundTripCourse, ACourseSessionReplaysOnItsCourse) {
  const fs::path data = Scratch("course"), out = Scratch("course-out");
  ASSERT_EQ(RunGame("--data-dir " + data.string() + " --autoplay 2 --levels 40-41 --difficulty 2 --seconds 400 --ads skip --record-session" +
                        " --trace " + (out / "record.jsonl").string(),
                    out / "record.log"),
            0)
      << ReadText(out / "record.log");
  const std::string recorded = ReadText(out / "record.jsonl");
  ASSERT_NE(recorded.find("\"level\":41,\"hearts\":3"), std::string::npos) << "the course's second level was run";
  ASSERT_EQ(RunGame("--replay " + (data / "replays" / "session.ezr").string() + " --trace " + (out / "replay.jsonl").string(),
                    out / "replay.log"),
            0)
      << ReadText(out / "replay.log");
  EXPECT_TRUE(ReadText(out / "replay.jsonl") == recorded);
  fs::remove_all(data);
  fs::remove_all(out);
}

std::string Name(const ::testing::TestParamInfo<Case>& info) {
  return "level" + std::to_string(info.param.level) + "_difficulty" + std::to_string(info.param.difficulty);
}

INSTANTIATE_TEST_SUITE_P(Seasons, ReplayRoundTrip, ::testing::ValuesIn(Cases()), Name);

}  // namespace

namespace {

// A level's replay, from its menu, writes what its session wrote from that menu on, byte for
// byte: the session may have played other levels before it (the state they leave behind must
// not reach the level), the replay boots from the level's save alone.
bool ReplaysItsSlice(const std::string& session, const std::string& replay) {
  return replay.find("\"event\":\"results\"") != std::string::npos && session.find("\n" + replay) != std::string::npos;
}

// A session of several levels, the game's own progression or a fixed course: every best kept
// and the last run replay to their part of the session.
TEST(ReplayOfALevel, EveryBestAndTheLastRunReplayToTheirPartOfTheSession) {
  struct Case {
    const char* what;
    const char* session;
    int replays;  // the bests and last.ezr
  };
  const Case cases[] = {
      {"progression", "--autoplay 4 --seed 2", 5},
      {"a second level", "--autoplay 2 --seed 5", 3},
      // Level 5's build draws its players' skins from the generator as four levels left it;
      // a fresh boot reaches the build with other draws behind it.
      {"a level built after others", "--autoplay 6 --seed 5", 7},
      {"course", "--autoplay 3 --levels 8-10 --difficulty 2 --seed 1", 4},
      // Inside the Christmas window the menu draws whether the event is on before it builds the
      // level, and the decorations then draw too: the boot of a replay made that first draw
      // from its own state.
      {"a seasonal event's draw", "--autoplay 4 --seed 3 --date 2026-12-28", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = Scratch("data"), out = Scratch("out");
    ASSERT_EQ(RunGame("--data-dir " + data.string() + " --seconds 1200 --ads skip " + c.session + " --trace " +
                          (out / "session.jsonl").string(),
                      out / "session.log"),
              0)
        << ReadText(out / "session.log");
    const std::string session = ReadText(out / "session.jsonl");
    int replays = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(data / "replays")) {
      const std::string name = e.path().stem().string();
      SCOPED_TRACE(name);
      const fs::path trace = out / (name + ".jsonl"), log = out / (name + ".log");
      ASSERT_EQ(RunGame("--replay " + e.path().string() + " --trace " + trace.string(), log), 0) << ReadText(log);
      EXPECT_TRUE(ReplaysItsSlice(session, ReadText(trace)));
      ++replays;
    }
    EXPECT_EQ(replays, c.replays);
    fs::remove_all(data);
    fs::remove_all(out);
  }
}

// A session racing the ghost of its level's best run writes the trace the same session writes
// with the ghost switched off, and its level's replay writes the same from the menu on.
TEST(ReplayGhost, RacingTheGhostChangesNothingInTheWorld) {
  const fs::path data = Scratch("data"), out = Scratch("out");
  const int level = 10;
  const std::string session = "--data-dir " + data.string() + " --autoplay 1 --seconds 400 --ads skip ";
  WriteLevelSave(data, level, 0);
  ASSERT_EQ(RunGame(session + "--seed 4", out / "best.log"), 0) << ReadText(out / "best.log");
  ASSERT_TRUE(fs::exists(data / "replays" / (std::to_string(level) + "-best.ezr"))) << "the bot won the level";

  const std::string settings = ReadText(data / "settings.txt");
  auto race = [&](bool ghost, const char* name) {
    WriteLevelSave(data, level, 0);
    ASSERT_TRUE(FileIO::WriteAtomic((data / "settings.txt").string(), settings + (ghost ? "" : "ghost 0\n")));
    ASSERT_EQ(RunGame(session + "--seed 9 --trace " + (out / name).string(), out / "race.log"), 0)
        << ReadText(out / "race.log");
  };
  race(true, "with.jsonl");
  EXPECT_NE(ReadText(out / "race.log").find("ghost: the best run of level 10"), std::string::npos);
  ASSERT_EQ(RunGame("--replay " + (data / "replays" / "last.ezr").string() + " --trace " + (out / "replay.jsonl").string(),
                    out / "replay.log"),
            0);
  race(false, "without.jsonl");
  EXPECT_EQ(ReadText(out / "race.log").find("ghost:"), std::string::npos);
  const std::string with = ReadText(out / "with.jsonl");
  ASSERT_NE(with.find("\"event\":\"results\""), std::string::npos);
  // The applied settings name the ghost switch; every other line is the same.
  const auto world = [](const std::string& trace) {
    std::string out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
      if (line.find("\"event\":\"settings\"") == std::string::npos) out += line + "\n";
    return out;
  };
  EXPECT_TRUE(world(with) == world(ReadText(out / "without.jsonl")));
  EXPECT_NE(with, ReadText(out / "without.jsonl")) << "the settings event tells the two apart";
  EXPECT_TRUE(ReplaysItsSlice(with, ReadText(out / "replay.jsonl")));
  fs::remove_all(data);
  fs::remove_all(out);
}

}  // namespace
