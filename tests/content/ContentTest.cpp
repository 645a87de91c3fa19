// The shipped content: valid, reproduced byte for byte by the generator, and the
// folder-wide rules (numbering, countries, restartability, clear path) catch what they guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "flow/LevelFormat.h"
#include "tests/content/IssueLines.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Tests only read this tree; those that need to damage content go through ContentCopy, which works
// on a scratch copy.
const std::string kContent = std::string(EZ_SOURCE_DIR) + "/content";

// Matches a substring, so a caller may leave off the end of an issue line or pass just an id
// prefix.
bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A scratch copy of the shipped levels and seasons that a test may break.
class ContentCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps tests running in parallel out of each other's folder.
    dir_ = fs::temp_directory_path() / ("ez_content_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an interrupted run would otherwise mix its files into this copy.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* sub : {"levels", "seasons"})
      fs::copy(fs::path(kContent) / sub, dir_ / sub, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The file must exist, since the text is dereferenced directly; malformed JSON makes parse
  // throw, which fails the test.
  json Read(const std::string& file) { return json::parse(*FileIO::ReadText((dir_ / file).string())); }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // Validate reads it.
  void Write(const std::string& file, const json& doc) { std::ofstream(dir_ / file) << doc.dump(1); }
  std::vector<std::string> Validate() { return Lines(LevelFormat::ValidateContent(dir_.string())); }

  fs::path dir_;
};

// Builds only the fields shared by placed objects; callers add what a kind needs, such as type or
// break_id. Width sets the x scale alone.
json Placed(const char* kind, const std::string& id, float x, float z, float width) {
  return {{"kind", kind}, {"id", id}, {"position", {x, 1, z}}, {"rotation", {0, 0, 0}}, {"scale", {width, 2, 2}}};
}

}  // namespace

TEST(Content, ShippedContentIsValid) {
  // Comparing with an empty list, rather than checking a count, prints the offending lines on
  // failure.
  EXPECT_EQ(Lines(LevelFormat::ValidateContent(kContent)), std::vector<std::string>{});
}

TEST(Content, GeneratorReproducesTheShippedFilesAndValidatorToolAgrees) {
  const fs::path out = fs::temp_directory_path() / ("ez_generated_" + std::to_string(::getpid()));
  fs::remove_all(out);
  const std::string gen = std::string(EZ_BINARY_DIR) + "/level-generator --out " + out.string();
  ASSERT_EQ(std::system(gen.c_str()), 0);
  for (const char* sub : {"levels", "seasons"})
    for (const auto& entry : fs::directory_iterator(out / sub)) {
      const auto shipped = FileIO::ReadText((fs::path(kContent) / sub / entry.path().filename()).string());
      EXPECT_EQ(FileIO::ReadText(entry.path().string()), shipped) << entry.path().filename();
    }
  const std::string validator = std::string(EZ_BINARY_DIR) + "/level-validator ";
  EXPECT_EQ(std::system((validator + out.string() + " >/dev/null").c_str()), 0);
  // One missing level is enough to turn the verdict on the same folder from 0 to 1.
  fs::remove(out / "levels/lvl7.json");
  // std::system returns a wait status, so the exit code has to be extracted. Expecting exactly 1
  // tells a reported issue from a shell failure such as 127 for a command not found.
  EXPECT_EQ(WEXITSTATUS(std::system((validator + out.string() + " >/dev/null").c_str())), 1);
  fs::remove_all(out);
}

// A level's first eight running or waiting defenders (its gauntlet from the second season on):
// where each stands along the lane, the block before its section, and its place across.
struct Standing {
  std::string id;
  float z, before, x;
};
std::vector<Standing> Gauntlet(const json& level) {
  std::vector<Standing> found;
  float before = 0.f;  // the block before the section
  for (const json& section : level["objects"]) {
    if (!section.contains("children")) continue;
    for (const json& block : section["children"]) {
      if (block["kind"] != "CheckpointBlock") continue;
      const float z = block["position"][2];
      for (const json& e : block.value("children", json::array()))
        if (e["kind"] == "GameEnemy" && e["type"] != "checkpoint" && found.size() < 8)
          found.push_back({e["id"], z + float(e["position"][2]), before, e["position"][0]});
      before = z;
    }
  }
  return found;
}

json ReadLevel(const std::string& root, int n) {
  return json::parse(*FileIO::ReadText(root + "/levels/lvl" + std::to_string(n) + ".json"));
}

// From the second season on a level's first defenders are its gauntlet, four pairs a skilled
// player slips between for the near misses of a fire rush. A block's pads throw the runner 65
// on from 45 before its line; defenders meet it about 70 short of where they stand, so standing
// less than 90 past the block before them they met it in the air, where no near miss counts.
// In the first section the runner is on the ground from the start, and they stand past 170.
TEST(Content, EveryGauntletMeetsTheRunnerOnTheGround) {
  for (int n = LevelFormat::SeasonLevels; n < LevelFormat::LevelCount; ++n) {
    SCOPED_TRACE("lvl" + std::to_string(n));
    const auto gauntlet = Gauntlet(ReadLevel(kContent, n));
    for (const Standing& s : gauntlet) EXPECT_GE(s.z, s.before == 0.f ? 170.f : s.before + 90.f) << s.id;
    EXPECT_EQ(gauntlet.size(), 8u);
  }
}

// At the lowest danger the gauntlet's pairs stand wide, 15 or more either side of the middle, so
// a runner keeping to it passes clear; from a danger of 1.5 on they stand as close as any pairs
// (from 7), and some level has one nearer than 15.
TEST(Content, TheGauntletStandsWideOnlyAtALowDanger) {
  const fs::path out = fs::temp_directory_path() / ("ez_gauntlet_" + std::to_string(::getpid()));
  for (const char* danger : {"0.4", "1.5"}) {
    SCOPED_TRACE(danger);
    fs::remove_all(out);
    const std::string gen = std::string(EZ_BINARY_DIR) + "/level-generator --danger " + danger + " --out " + out.string() + " >/dev/null";
    ASSERT_EQ(std::system(gen.c_str()), 0);
    float nearest = LevelFormat::LaneHalfWidth;
    for (int n = LevelFormat::SeasonLevels; n < LevelFormat::LevelCount; ++n)
      for (const Standing& s : Gauntlet(ReadLevel(out.string(), n))) nearest = std::min(nearest, std::abs(s.x));
    if (std::string(danger) == "0.4") EXPECT_GE(nearest, 15.f);
    else EXPECT_LT(nearest, 15.f);
    EXPECT_GE(nearest, 7.f);
  }
  fs::remove_all(out);
}

TEST_F(ContentCopy, MissingAndInvalidFilesAreNamed) {
  fs::remove(dir_ / "levels/lvl5.json");
  // Opening the stream truncates the shipped file, and the object is never closed, so parsing must
  // fail.
  std::ofstream(dir_ / "seasons/season3.json") << "{\"format\": 1,";
  const auto lines = Validate();
  EXPECT_TRUE(Has(lines, "levels/lvl5.json: -: -: missing"));
  EXPECT_TRUE(Has(lines, "seasons/season3.json: -: -: not valid JSON"));
}

TEST_F(ContentCopy, NumberingAndCountriesFollowTheFileNames) {
  json level = Read("levels/lvl11.json");  // season 1, level 2: a chase level
  level["chase"] = false;
  level["level"] = 12;
  Write("levels/lvl11.json", level);
  json season = Read("seasons/season4.json");
  // The later season is the one reported, and the message names the file that already has the
  // country.
  season["country"] = "us";
  Write("seasons/season4.json", season);
  const auto lines = Validate();
  EXPECT_TRUE(Has(lines, "levels/lvl11.json: -: chase: does not match the level in season"));
  EXPECT_TRUE(Has(lines, "levels/lvl11.json: -: level: expected 11 as the file name says"));
  EXPECT_TRUE(Has(lines, "seasons/season4.json: -: country: already the country of seasons/season0.json"));
}

TEST_F(ContentCopy, EveryBlockAndTeammateMustBeReachedByAReset) {
  json level = Read("levels/lvl0.json");
  // Empty every hook: nothing would be refreshed on a restart.
  std::function<void(json&)> clear = [&](json& list) {
    for (auto& o : list) {
      // The ObjectReset objects stay in place with no bindings, so the issues come from the lost
      // hooks and not from missing objects.
      if (o["kind"] == "ObjectReset") o["objEvent"] = json::array();
      // Hooks can sit inside nested objects; one left bound there could still refresh a block.
      if (o.contains("children")) clear(o["children"]);
    }
  };
  clear(level["objects"]);
  Write("levels/lvl0.json", level);
  const auto lines = Validate();
  EXPECT_TRUE(Has(lines, "levels/lvl0.json: cp0: id: no ObjectReset binds RefreshBlocks"));
  EXPECT_TRUE(Has(lines, "levels/lvl0.json: mate0: id: no ObjectReset binds PrepareTeammate"));
}

TEST_F(ContentCopy, LastBlockMarkerIsNeverShownAgainAndDefendersBelongToBlocks) {
  json level = Read("levels/lvl0.json");
  json& objects = level["objects"];
  // The objEvent row holds a target id, a method and its argument; true is what shows the marker.
  json hook = {{"kind", "ObjectReset"}, {"id", "extra_reset"}, {"position", {0, 0, 0}}, {"rotation", {0, 0, 0}},
               {"scale", {1, 1, 1}}, {"objEvent", {{"cp1", "CheckpointStatus", true}}}};
  objects.push_back(hook);
  json stray = Placed("GameEnemy", "stray", 0, 100, 1);
  stray["type"] = "run";
  // Added to the top-level list, the defender has no CheckpointBlock as its parent.
  objects.push_back(stray);
  Write("levels/lvl0.json", level);
  const auto lines = Validate();
  EXPECT_TRUE(Has(lines, "levels/lvl0.json: extra_reset: objEvent: shows the marker of the last checkpoint block"));
  EXPECT_TRUE(Has(lines, "levels/lvl0.json: stray: id: defender outside every CheckpointBlock is never prepared"));
}

TEST_F(ContentCopy, FullWidthSolidWallNeedsAJumpBeforeIt) {
  auto wall = [](json& objects, const std::string& prefix, float z, int breakable) {
    for (int k = 0; k < 5; ++k) {
      // Five pieces 8 wide centred on -16, -8, 0, 8 and 16 touch edge to edge, covering x from -20
      // to 20.
      json b = Placed("ObjectBreak", prefix + std::to_string(k), -16.f + 8.f * float(k), z, 8.f);
      // Passing -1 matches no k, so all five pieces are solid; passing 2 makes the middle one, at
      // x = 0, breakable.
      b["break_id"] = k == breakable ? 0 : -1;
      b["mesh"] = "box";
      b["color"] = "#808080";
      objects.push_back(b);
    }
  };
  json level = Read("levels/lvl1.json");
  wall(level["objects"], "closed", 150, -1);  // all solid: blocked
  wall(level["objects"], "gapped", 210, 2);   // one breakable slot: passable
  wall(level["objects"], "jumped", 420, -1);  // all solid, but a jump zone before it
  // At z = 380 the ramp lies 40 before the jumped wall but beyond the closed one at 150, so it
  // cannot excuse that one.
  json ramp = Placed("JumpTrigger", "ramp", 0, 380, 1);
  level["objects"].push_back(ramp);
  Write("levels/lvl1.json", level);
  const auto lines = Validate();
  EXPECT_TRUE(Has(lines, "levels/lvl1.json: closed0: position: solid wall across the lane with no jump before it"));
  // The bare prefix covers all five pieces, so an issue on any of them fails the check.
  EXPECT_FALSE(Has(lines, "gapped")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(Has(lines, "jumped")) << ::testing::PrintToString(lines);
}
