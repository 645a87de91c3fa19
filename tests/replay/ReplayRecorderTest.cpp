// Which run a level keeps as its best: most stars, then most coins, then the shortest time; a
// lost run never, and a kept best that no longer decodes counts as none. last.ezr always follows.
// The folder is kept under its cap.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayRecorder.h"
#include "tests/replay/ReplayFixture.h"

using namespace replaytest;

namespace {

// Decodes the whole file, not just its header, so a missing file and a damaged one both give
// nullopt, and a header from here means the replay can be read.
std::optional<replay::Header> HeaderOf(const fs::path& file) {
  const auto bytes = FileIO::ReadBytes(file.string());
  std::string error;
  const auto f = bytes ? replay::Decode(*bytes, error) : std::nullopt;
  return f ? std::optional<replay::Header>(f->header) : std::nullopt;
}

TEST(ReplayRecorder, KeepsTheBestFinishedRunOfALevel) {
  struct Run {
    bool won;
    int stars, coins;
    int frames;  // from its start to the touchdown
  };
  struct Case {
    const char* what;
    Run first, second;
    bool secondKept;
  };
  // The rules are set against each other: 11 coins beat 10 though the run took 900 frames against
  // 600, and the lost run is better in stars, coins and time, so only the loss can keep it out.
  const Case cases[] = {
      {"more stars, fewer coins", {true, 2, 40, 600}, {true, 3, 10, 600}, true},
      {"fewer stars, more coins", {true, 3, 10, 600}, {true, 2, 40, 600}, false},
      {"as many stars, more coins", {true, 2, 10, 600}, {true, 2, 11, 900}, true},
      {"stars and coins alike, faster", {true, 2, 10, 600}, {true, 2, 10, 540}, true},
      {"stars and coins alike, slower", {true, 2, 10, 600}, {true, 2, 10, 660}, false},
      {"a lost run", {true, 1, 0, 600}, {false, 3, 50, 300}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path data = Scratch("data");
    World w(WorldOptions{.dataDir = data.string()});
    ReplayRecorder& rec = AddReplayRecorder(w);
    // Plays one run through the recorder's calls in order: begun, finished at the touchdown,
    // settled once stars and coins are known. The same recorder takes both runs, so the second
    // meets the best the first left behind.
    auto play = [&](const Run& r) {
      rec.RunBegan(7, 1);
      for (int i = 0; i < r.frames; ++i) w.Frame(1.f / 60.f);
      rec.RunFinished(r.won);
      // A second of frames after the touchdown, which must not count as run time: 600 frames are
      // expected as 10 s, not 11.
      w.RunFor(1.f);
      rec.RunSettled(r.won, r.stars, r.coins);
    };
    play(c.first);
    play(c.second);
    const auto best = HeaderOf(data / "replays" / "7-best.ezr");
    ASSERT_TRUE(best);
    const Run& kept = c.secondKept ? c.second : c.first;
    EXPECT_EQ(best->stars, kept.stars);
    EXPECT_EQ(best->coins, kept.coins);
    // The tolerance is just over one frame, 1/60 s, and far below the 1 s between the otherwise
    // equal runs of 600 and 540 frames.
    EXPECT_NEAR(best->runTime, float(kept.frames) / 60.f, 0.02f);
    const auto last = HeaderOf(data / "replays" / "last.ezr");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->stars, c.second.stars) << "last.ezr is the last run, best or not";
    EXPECT_EQ(last->frameCount, rec.frames());
    EXPECT_EQ(last->level, 7);
    EXPECT_EQ(last->difficulty, 1);
    fs::remove_all(data);
  }
}

TEST(ReplayRecorder, ADamagedBestIsReplacedAndALostFirstRunKeepsNone) {
  const fs::path data = Scratch("data");
  World w(WorldOptions{.dataDir = data.string()});
  ReplayRecorder& rec = AddReplayRecorder(w);
  rec.RunBegan(3, 0);
  w.RunFor(2.f);
  rec.RunFinished(false);
  rec.RunSettled(false, 0, 5);
  EXPECT_FALSE(fs::exists(data / "replays" / "3-best.ezr"));
  EXPECT_TRUE(HeaderOf(data / "replays" / "last.ezr"));

  // The first four bytes look right but no replay follows, so it does not decode, and even a win
  // with one star and no coins takes its place.
  ASSERT_TRUE(FileIO::WriteAtomic((data / "replays" / "3-best.ezr").string(), "EZRP damaged"));
  rec.RunBegan(3, 0);
  w.RunFor(2.f);
  rec.RunFinished(true);
  rec.RunSettled(true, 1, 0);
  const auto best = HeaderOf(data / "replays" / "3-best.ezr");
  ASSERT_TRUE(best);
  EXPECT_EQ(best->stars, 1);
  fs::remove_all(data);
}

}  // namespace

// Over the cap, the bests go oldest first until the folder fits; the best just written and
// last.ezr stay, whatever their age.
TEST(ReplayRecorder, TheOldestBestsGoWhenTheFolderIsOverItsCap) {
  const fs::path folder = Scratch("replays");
  const auto now = fs::file_time_type::clock::now();
  struct File {
    const char* name;
    int minutesOld;
  };
  // From 3000 bytes, dropping 12-best leaves 2400, still over 2048, and dropping 3-best leaves
  // 1800. 7-best and last.ezr are older than both, so age alone would have taken them first.
  const File files[] = {{"12-best.ezr", 30}, {"3-best.ezr", 20}, {"40-best.ezr", 10}, {"last.ezr", 40}, {"7-best.ezr", 50}};
  for (const File& f : files) {
    // The contents are no replays: the cap goes by names, sizes and file times. The time is set
    // after writing, because the write stamps the file with the present.
    ASSERT_TRUE(FileIO::WriteAtomic((folder / f.name).string(), std::string(600, 'x')));
    fs::last_write_time(folder / f.name, now - std::chrono::minutes(f.minutesOld));
  }
  Log::SetQuiet(true);
  Log::StartCapture();
  // 3000 bytes over a cap of 2 KB: the two oldest bests but the kept one go, 1800 bytes stay.
  ReplayRecorder::KeepUnderCap(folder.string(), "7-best.ezr", 2048);
  const std::vector<std::string> lines = Log::Captured();
  Log::StopCapture();
  Log::SetQuiet(false);
  EXPECT_TRUE(fs::exists(folder / "7-best.ezr")) << "the best just written stays, the oldest of all";
  EXPECT_TRUE(fs::exists(folder / "last.ezr"));
  EXPECT_FALSE(fs::exists(folder / "12-best.ezr"));
  EXPECT_FALSE(fs::exists(folder / "3-best.ezr"));
  EXPECT_TRUE(fs::exists(folder / "40-best.ezr"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("replay: dropped 12-best.ezr, the oldest best, to keep the replays folder under 2 KB"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("replay: dropped 3-best.ezr"), std::string::npos) << lines[1];
  fs::remove_all(folder);
}
