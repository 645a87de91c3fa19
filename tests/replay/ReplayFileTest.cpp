// The replay format: frames and path come back exactly as recorded, and a file that is not a
// whole replay of this format is refused with one line before anything of it is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "tests/replay/ReplayFixture.h"

using namespace replay;

namespace {

// Different values change at different frames: the finger is down from frame 5 to 29, the overlay
// closes at 7, frame 12 has its own step and the size is set from 25 on. The tests call this again
// for what they expect, so it must give the same frames each time.
std::vector<Frame> SomeFrames() {
  std::vector<Frame> frames(40);
  for (size_t i = 0; i < frames.size(); ++i) {
    Frame& f = frames[i];
    f.held = i >= 5 && i < 30;
    // 576, 575.125 and the 3.375 step are multiples of 1/8 and exact in a float (frame 1 is at x =
    // 273.375), which lets the reader test compare positions with EXPECT_EQ.
    f.position = Vec2(270.f + float(i) * 3.375f, i < 20 ? 576.f : 575.125f);  // 1/8 pixel steps
    if (i == 12) f.delta = 0.05f;
    if (i >= 25) f.width = 1080, f.height = 1920, f.dpi = 2.f;
    f.overlayClosed = i == 7;
  }
  // Frame 32 holds the last change, so frames 33 to 39 add to the count and nothing else. That
  // makes 33 the fewest frames the records can fill, which the case with a frame count of 1 relies
  // on.
  for (size_t i = 33; i < frames.size(); ++i) frames[i] = frames[32];  // unchanged to the end
  frames.back().overlayClosed = false;
  return frames;
}

File SomeFile() {
  File f;
  f.header.level = 20;
  f.header.difficulty = 3;
  f.header.seed = 77;
  f.header.stars = 2;
  f.header.coins = 41;
  f.header.runTime = 38.5f;
  f.start.seed = 77;
  f.start.lang = "de";
  f.start.settings = "ghost 1\n";
  // The length is given because the data begins with a zero byte: built from the pointer alone,
  // the string would be empty.
  f.start.save = std::string("\0\1save", 6);
  f.start.levels = {20, 21};
  f.start.difficulties = {3};
  // The writer refuses a frame that does not fit and does not enlarge the buffer, so the room has
  // to be reserved before the first Add.
  f.frames.reserve(4096);
  FrameWriter w(f.frames);
  w.Reset(f.start);
  for (const Frame& frame : SomeFrames()) EXPECT_TRUE(w.Add(frame));
  f.header.frameCount = w.count();
  f.path = {Vec3(0.f, 0.f, 0.f), Vec3(0.25f, 0.f, 1.4f), Vec3(-3.1f, 1.05f, 2.8f)};
  return f;
}

// A level's replay: the same, taking over at the level's menu.
File SomeLevelFile() {
  File f = SomeFile();
  Start::Resume r;
  r.level = 20;
  // Eight different numbers, so a decoder that swapped the two generators or their words would
  // show. The build generator must not be all zeros, which the format refuses.
  const uint32_t built[4] = {11, 12, 13, 14}, menu[4] = {21, 22, 23, 24};
  std::copy(std::begin(built), std::end(built), r.buildRng);
  std::copy(std::begin(menu), std::end(menu), r.rng);
  r.time = r.unscaledTime = r.fixedTime = 725.5;
  r.frameCount = 45960;
  r.accumulator = 0.004f;
  f.start.resume = r;
  return f;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(ReplayFile, FramesStartAndPathComeBackAsRecorded) {
  const File original = SomeFile();
  const std::vector<uint8_t> bytes = Bytes(Encode(original));
  std::string error;
  const auto back = Decode(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->header.level, 20);
  EXPECT_EQ(back->header.difficulty, 3);
  EXPECT_EQ(back->header.seed, 77u);
  EXPECT_EQ(back->header.frameCount, 40u);
  EXPECT_EQ(back->header.stars, 2);
  EXPECT_EQ(back->header.coins, 41);
  EXPECT_EQ(back->header.runTime, 38.5f);
  EXPECT_EQ(back->start.lang, "de");
  EXPECT_EQ(back->start.settings, "ghost 1\n");
  ASSERT_TRUE(back->start.save);
  EXPECT_EQ(*back->start.save, original.start.save);
  EXPECT_EQ(back->start.levels, original.start.levels);
  EXPECT_EQ(back->start.difficulties, original.start.difficulties);

  FrameReader reader(back->frames, back->start, back->header.frameCount);
  const std::vector<Frame> expected = SomeFrames();
  Frame f;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(reader.Next(f));
    EXPECT_EQ(f.held, expected[i].held);
    EXPECT_EQ(f.position, expected[i].position);
    EXPECT_EQ(f.delta, expected[i].delta);
    EXPECT_EQ(f.width, expected[i].width);
    EXPECT_EQ(f.dpi, expected[i].dpi);
    EXPECT_EQ(f.overlayClosed, expected[i].overlayClosed);
  }
  EXPECT_FALSE(reader.Next(f)) << "no frame past the frame count";

  ASSERT_EQ(back->path.size(), 3u);
  // Path points are held to 0.005 and not to equality: unlike the frame positions, they may come
  // back slightly rounded.
  EXPECT_NEAR(back->path[2].x, -3.1f, 0.005f);
  EXPECT_NEAR(back->path[2].y, 1.05f, 0.005f);
  EXPECT_NEAR(back->path[2].z, 2.8f, 0.005f);
  // Only changes are stored: 40 frames with a moving finger take a few bytes each.
  EXPECT_LT(back->frames.size(), 40u * 6u);

  // A level's resume point: both generators, the one its level was built with and the menu's.
  const auto level = Decode(Bytes(Encode(SomeLevelFile())), error);
  ASSERT_TRUE(level) << error;
  ASSERT_TRUE(level->start.resume);
  const Start::Resume& r = *level->start.resume;
  // Copied into vectors because EXPECT_EQ on plain arrays would compare addresses. The parentheses
  // around the expected vector keep its commas from splitting the macro's arguments.
  EXPECT_EQ(std::vector<uint32_t>(std::begin(r.buildRng), std::end(r.buildRng)), (std::vector<uint32_t>{11, 12, 13, 14}));
  EXPECT_EQ(std::vector<uint32_t>(std::begin(r.rng), std::end(r.rng)), (std::vector<uint32_t>{21, 22, 23, 24}));
  EXPECT_EQ(r.frameCount, 45960);
}

// Each frame moves x by 1000, so there is a change to store until the 40 reserved bytes run out.
// The bounds ask that some frames fit and that Add returns false within the hundred; how many
// bytes a frame takes stays open.
TEST(ReplayFile, AFullBufferRefusesTheFrameInsteadOfGrowing) {
  std::vector<uint8_t> buffer;
  buffer.reserve(40);
  FrameWriter w(buffer);
  w.Reset(Start{});
  Frame f;
  int added = 0;
  for (int i = 0; i < 100; ++i) {
    f.position.x = float(i * 1000);
    if (!w.Add(f)) break;
    ++added;
  }
  EXPECT_GT(added, 0);
  EXPECT_LT(added, 100);
  EXPECT_EQ(buffer.capacity(), 40u);
}

// Bytes patched after the checksum was made, then the checksum made again: what a writer of a
// wrong file would produce, as opposed to damage.
std::vector<uint8_t> Resealed(std::vector<uint8_t> b) {
  // The checksum fills the header's last four bytes and covers everything but itself. The inner
  // call runs over the header before it, and the outer call goes on from that result over the
  // body. The input must hold at least a whole header.
  const uint32_t crc = Crc32(std::span<const uint8_t>(b).subspan(HeaderSize), Crc32(std::span<const uint8_t>(b).first(HeaderSize - 4)));
  std::memcpy(b.data() + HeaderSize - 4, &crc, 4);
  return b;
}

// After the first three, each case makes one change to a good file. Decode must refuse it with a
// line containing the case's says text. Where a case is not resealed, its line also shows the
// order of the checks: length, version and frame count are judged before the checksum.
TEST(ReplayFile, RefusesEveryFileThatIsNotAWholeReplayWithOneLine) {
  const std::vector<uint8_t> good = Bytes(Encode(SomeFile()));
  struct Refused {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* says;
    bool sealed = false;  // its checksum holds: only reading the body finds the fault
  };
  std::vector<Refused> cases;
  cases.push_back({"empty", {}, "not a replay file"});
  // Twelve bytes are fewer than the 20 of the header cut below, yet the answer is about the kind
  // of file: the signature is looked at before the length.
  cases.push_back({"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13}, "not a replay file"});
  cases.push_back({"a save file", Bytes(std::string("\0\1\0\0\0\xff\xff\xff\xff", 9)), "not a replay file"});
  cases.push_back({"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), "truncated in its header"});
  cases.push_back({"cut in the body", std::vector<uint8_t>(good.begin(), good.end() - 7), "truncated: its body has"});
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  cases.push_back({"bytes after the end", longer, "bytes after its end"});
  std::vector<uint8_t> version = good;
  version[4] = 1;
  cases.push_back({"another format version", version, "format version 1, this game reads version 4"});
  std::vector<uint8_t> olderLevel = Bytes(Encode(SomeLevelFile()));
  // Version 3 is still accepted for a session, so this file gets past the version check and needs
  // a matching checksum to reach the refusal meant here.
  olderLevel[4] = 3;
  cases.push_back({"a level in format version 3, without the generator it was built with", Resealed(olderLevel),
                   "format version 3, a level from an older game", true});
  File unbuilt = SomeLevelFile();
  std::fill(std::begin(unbuilt.start.resume->buildRng), std::end(unbuilt.start.resume->buildRng), 0u);
  cases.push_back({"a level built with a generator of all zeros", Bytes(Encode(unbuilt)), "resume point is malformed", true});
  std::vector<uint8_t> flipped = good;
  flipped[HeaderSize + 30] ^= 0x10;
  cases.push_back({"a byte of the body damaged", flipped, "checksum does not match"});
  std::vector<uint8_t> level = good;
  // Turns level 20 into 21, which is just as plausible, so nothing but the checksum can tell: it
  // covers the header as well as the body.
  level[12] ^= 1;
  cases.push_back({"the header's level damaged", level, "checksum does not match"});
  std::vector<uint8_t> count = good;
  count[28] = 1;  // frame count 1: the records need 33
  cases.push_back({"frames beyond the frame count", Resealed(count), "frames are malformed", true});
  File offCourse = SomeFile();
  offCourse.start.difficulties = {4};
  cases.push_back({"a difficulty the game does not have", Bytes(Encode(offCourse)), "course is malformed", true});
  // Cleared so that the level is all that is wrong with the next case.
  offCourse.start.difficulties = {};
  offCourse.start.levels = {-1};
  cases.push_back({"a level before the first", Bytes(Encode(offCourse)), "course is malformed", true});
  std::vector<uint8_t> huge = good;
  // The highest byte of the count: 40 becomes 2130706472. The checksum no longer holds either, but
  // the claim is refused before that is compared.
  huge[31] = 0x7f;
  cases.push_back({"a frame count out of reason", huge, "claims"});

  // A stored best is checked from its file a piece at a time: every damage above but the
  // sealed ones, which only reading the body finds, is refused there with the same line.
  const std::filesystem::path dir = replaytest::Scratch("checked");
  const std::string path = (dir / "best.ezr").string();
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(Decode(c.bytes, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    ASSERT_TRUE(FileIO::WriteAtomic(path, std::string(c.bytes.begin(), c.bytes.end())));
    std::string checked;
    const bool resealed = c.sealed;
    // A sealed case is expected to pass here although Decode has just refused it, so a header from
    // CheckedHeader is no promise that the file decodes.
    EXPECT_EQ(CheckedHeader(path, checked).has_value(), resealed);
    if (!resealed) {
      EXPECT_EQ(checked, error);
    }
  }
  ASSERT_TRUE(FileIO::WriteAtomic(path, std::string(good.begin(), good.end())));
  std::string error;
  const auto header = CheckedHeader(path, error);
  ASSERT_TRUE(header) << error;
  EXPECT_EQ(header->level, SomeFile().header.level);
  EXPECT_EQ(header->coins, SomeFile().header.coins);
  EXPECT_EQ(header->runTime, SomeFile().header.runTime);
  EXPECT_FALSE(CheckedHeader((dir / "missing.ezr").string(), error));
  std::filesystem::remove_all(dir);

  // A whole session of format version 3 is laid out as this version's, and still read.
  std::vector<uint8_t> olderSession = good;
  // There is no resume point here, unlike in the version 3 level refused above, so no build
  // generator is lacking.
  olderSession[4] = 3;
  EXPECT_TRUE(Decode(Resealed(olderSession), error)) << error;
}

TEST(ReplayFile, PlaybackRefusesAReplayOfAnotherGameBuild) {
  File f = SomeFile();
  f.header.gameBuild = GameBuild + 1;
  const std::vector<uint8_t> bytes = Bytes(Encode(f));
  std::string error;
  EXPECT_TRUE(Decode(bytes, error)) << "the format is fine: a ghost may still use its path";
  ReplayPlayer player;
  EXPECT_FALSE(player.Load(bytes, error));
  const std::string says = "recorded by game build " + std::to_string(GameBuild + 1) + ", this is build " +
                           std::to_string(GameBuild);
  EXPECT_NE(error.find(says), std::string::npos) << error;
}

TEST(ReplayCommand, ARefusedReplayIsOneLineAndNothingIsPlayed) {
  using namespace replaytest;
  const fs::path dir = Scratch("cli");
  std::vector<uint8_t> damaged = Bytes(Encode(SomeFile()));
  damaged[HeaderSize + 3] ^= 0xff;
  ASSERT_TRUE(FileIO::WriteAtomic((dir / "damaged.ezr").string(), std::string(damaged.begin(), damaged.end())));
  for (const char* file : {"damaged.ezr", "missing.ezr"}) {
    SCOPED_TRACE(file);
    const fs::path log = dir / "log.txt", trace = dir / "trace.jsonl";
    EXPECT_EQ(RunGame("--replay " + (dir / file).string() + " --trace " + trace.string(), log), 1);
    const std::string said = ReadText(log);
    EXPECT_EQ(said.rfind("endzone: cannot play the replay ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(fs::exists(trace)) << "the game never started";
  }
  // x.ezr is not created here, and a missing file gave 1 above: exit code 2 shows that the two
  // options are refused together before the file is looked for.
  EXPECT_EQ(RunGame("--replay x.ezr --autoplay 1", dir / "log.txt"), 2);
  fs::remove_all(dir);
}

}  // namespace
