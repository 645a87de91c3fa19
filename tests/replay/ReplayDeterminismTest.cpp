// The determinism check: short recorded sessions kept in tests/data/replays replay to traces
// with the SHA-256 recorded beside them, so a change that alters the simulation fails here.
// When the change is meant, scripts/rerecord records them again and the commit says why.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/replay/ReplayFixture.h"

using namespace replaytest;

namespace {

std::string Sha256(const fs::path& file) {
  const std::string cmd = "sha256sum " + file.string();
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {};
  char hash[65] = {};
  const bool read = std::fscanf(p, "%64s", hash) == 1;
  pclose(p);
  return read ? hash : std::string();
}

TEST(ReplayDeterminism, KeptSessionsReplayToTheirRecordedTraces) {
  const fs::path data = fs::path(EZ_SOURCE_DIR) / "tests/data/replays";
  std::ifstream manifest(data / "traces.sha256");
  ASSERT_TRUE(manifest) << "tests/data/replays/traces.sha256";
  const fs::path out = Scratch("out");
  int sessions = 0;
  std::string hash, trace;
  while (manifest >> hash >> trace) {
    SCOPED_TRACE(trace);
    const std::string name = fs::path(trace).stem().string();
    const fs::path replayed = out / trace;
    ASSERT_EQ(RunGame("--replay " + (data / (name + ".ezr")).string() + " --trace " + replayed.string(), out / "log.txt"),
              0)
        << ReadText(out / "log.txt");
    EXPECT_EQ(Sha256(replayed), hash) << "the simulation changed; if that is meant, run scripts/rerecord and say why "
                                         "in the commit";
    ++sessions;
  }
  EXPECT_GE(sessions, 3);
  fs::remove_all(out);
}

}  // namespace
