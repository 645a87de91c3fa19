// The save file against a standard MS-NRBF implementation: Mono's BinaryFormatter, driven by
// the peer program tests/mono/SavePeer.cs (compiled here with mcs). Skipped where Mono is not
// installed; the test script installs it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "state/SaveDataJson.h"
#include "state/SaveFile.h"
#include "tests/state/SaveFixtures.h"
#include "tests/state/StateTestDir.h"

namespace {

// The status stays -1 if the shell could not be started, so a test for 0 covers that failure too.
struct Result {
  int status = -1;
  std::string out;
};

// Returns what pclose reports, a wait status and not the plain exit code: on Linux an exit with 1
// shows as 256. Compare it with 0 only. Just standard output is collected; a command that wants
// its errors in the text adds 2>&1.
Result Shell(const std::string& command) {
  Result r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  r.status = pclose(p);
  return r;
}

// The peer is compiled once for the suite into the shared peerDir, while each test gets its own
// dir for the files it writes. A null peerDir is the sign that Mono is absent.
class SaveMonoInteropTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (Shell("command -v mcs >/dev/null && command -v mono >/dev/null").status != 0) return;
    peerDir = new StateTestDir;
    // Named EndzoneDash so that what Mono writes names the same library as our files.
    const Result built = Shell("mcs -nologo -out:" + peerDir->File("EndzoneDash.exe") + " " EZ_SOURCE_DIR
                             "/tests/mono/SavePeer.cs 2>&1");
    // A peer that does not compile counts as a failure, not as a missing Mono: peerDir stays set,
    // so the tests are not skipped.
    if (built.status != 0) ADD_FAILURE() << "the peer does not compile:\n" << built.out;
  }
  static void TearDownTestSuite() {
    delete peerDir;
    peerDir = nullptr;
  }
  void SetUp() override {
    if (!peerDir) GTEST_SKIP() << "Mono (mcs, mono) is not installed";
  }
  static Result Peer(const std::string& args) { return Shell("mono " + peerDir->File("EndzoneDash.exe") + " " + args); }
  // What Mono reads in a file, through its own dump.
  static std::optional<SaveData> MonoRead(const std::string& path) {
    // The checks in this function and the next are EXPECT because gtest's ASSERT macros work only
    // in functions returning void. Callers must test the result before using it.
    const Result r = Peer("dump " + path);
    EXPECT_EQ(r.status, 0) << r.out;
    std::string error;
    auto s = SaveDataJson::Parse(r.out, error);
    EXPECT_TRUE(s) << error << "\n" << r.out;
    return s;
  }
  static std::optional<SaveData> OurRead(const std::string& path) {
    std::string error;
    // A file that cannot be read becomes an empty input, which the reader refuses, so the failure
    // shows up in the check below.
    auto s = SaveFile::Read(FileIO::ReadBytes(path).value_or(std::vector<uint8_t>{}), error);
    EXPECT_TRUE(s) << error;
    return s;
  }
  static StateTestDir* peerDir;
  StateTestDir dir;
};
StateTestDir* SaveMonoInteropTest::peerDir = nullptr;

// Adds the edge values to the fixture: two absent members, the lowest 32-bit integer and a
// negative zero.
SaveData Sparse() {
  SaveData s = SaveFixtures::Full();
  s.lvls.reset();
  s.last_day.reset();
  s.coins = -2147483647 - 1;
  s.SkinScrolBody = -0.f;
  return s;
}

}  // namespace

TEST_F(SaveMonoInteropTest, MonoReadsWhatWeWriteAndWritesTheSameBytesBack) {
  const struct {
    const char* name;
    SaveData save;
  } cases[] = {{"full", SaveFixtures::Full()}, {"absent members", Sparse()}};
  for (const auto& c : cases) {
    const std::string ours = SaveFile::Write(c.save);
    dir.PutBytes("ours.dat", ours);
    const auto seen = MonoRead(dir.File("ours.dat"));
    ASSERT_TRUE(seen) << c.name;
    EXPECT_EQ(*seen, c.save) << c.name;
    ASSERT_EQ(Peer("copy " + dir.File("ours.dat") + " " + dir.File("mono.dat")).status, 0) << c.name;
    // Stricter than comparing records: ids, record order, the library name and the sign of a zero
    // all have to match what Mono writes itself.
    EXPECT_EQ(dir.Read("mono.dat"), ours) << c.name;
  }
}

TEST_F(SaveMonoInteropTest, WeReadWhatMonoWrites) {
  ASSERT_EQ(Peer("write " + dir.File("mono.dat")).status, 0);
  const auto ours = OurRead(dir.File("mono.dat"));
  const auto theirs = MonoRead(dir.File("mono.dat"));
  ASSERT_TRUE(ours && theirs);
  // The two readers are checked against each other, so the values the peer writes need not be
  // repeated here.
  EXPECT_EQ(*ours, *theirs);
  EXPECT_TRUE(ours->results);  // the peer fills what the game never does
  EXPECT_FALSE(ours->lvls);
}

TEST_F(SaveMonoInteropTest, HeadlessFirstStartLeavesASaveMonoReads) {
  const std::string game = EZ_BINARY_DIR "/endzone";
  if (!FileIO::Exists(game)) GTEST_SKIP() << "the game is not built";
  // ALSOFT_DRIVERS=null makes OpenAL Soft use its silent output, so the run needs no sound device.
  const Result r = Shell("ALSOFT_DRIVERS=null " + game + " --headless --seconds 5 --data-dir " + dir.path + " 2>&1");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto theirs = MonoRead(dir.SavePath());
  const auto ours = OurRead(dir.SavePath());
  ASSERT_TRUE(theirs && ours);
  EXPECT_EQ(*theirs, *ours);
  // The first-start state; the season, level and day fields are the first menu opening's.
  const SaveData& s = *theirs;
  EXPECT_EQ(s.coins + s.gems + s.stars + s.cur_lvl_number + s.difficulty + s.cur_version, 0);
  EXPECT_EQ(*s.lvls, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(*s.seasons_done, std::vector<bool>(512, false));
  IntMatrix skins{2, 100, std::vector<int32_t>(200, 0)};
  // Index 0 and index 100 are the first entries of the two rows; nothing else is unlocked.
  skins.values[0] = skins.values[100] = 1;
  EXPECT_EQ(*s.skins_unlock, skins);
  EXPECT_EQ(*s.cur_skin, (std::vector<int32_t>{0, 0}));
  EXPECT_FALSE(s.results);
  EXPECT_EQ(s.ControlSensetivity, 1.f);
  EXPECT_EQ(s.SkinScrolBody, 1.f);
  const std::string settings = dir.Read("settings.txt");
  // The newline is part of the search so that a value such as 10 does not pass for 1.
  EXPECT_NE(settings.find("firstLaunch 1\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("getUpdate 1\n"), std::string::npos) << settings;
}
