#include "tools/level-generator/BalanceTuning.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "flow/LevelFormat.h"

namespace {

namespace fs = std::filesystem;

// A folder holding a flat target (every place and difficulty alike) and, unless calibration is
// null, a calibration where every level measured the same win rates at dangers 1, 2 and 3.
struct Balance {
  Balance(float novice, float skilled, const nlohmann::json& calibration) {
    dir = fs::temp_directory_path() / ("ez-balance-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    fs::create_directories(dir);
    nlohmann::json target;
    for (auto [name, rate] : {std::pair{"novice", novice}, std::pair{"skilled", skilled}}) {
      nlohmann::json rows = nlohmann::json::array();
      for (int i = 0; i < 9; ++i) rows.push_back({rate, rate, rate, rate});
      target[name] = {{"byPosition", rows}, {"perSeason", -1.0}};
    }
    FileIO::WriteAtomic((dir / "target.json").string(), target.dump());
    if (!calibration.is_null()) FileIO::WriteAtomic((dir / "calibration.json").string(), calibration.dump());
  }
  ~Balance() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static nlohmann::json Calibration(std::vector<float> novice, std::vector<float> skilled, int levels) {
    nlohmann::json c = {{"dangers", {1.0, 2.0, 3.0}}, {"levels", nlohmann::json::array()}};
    for (int lv = 0; lv < levels; ++lv) c["levels"].push_back({{"level", lv}, {"novice", novice}, {"skilled", skilled}});
    return c;
  }
  fs::path dir;
  static inline int made = 0;
};

}  // namespace

// The measured danger whose win rates come nearest the targets (those of the first season
// here: each later season's target is a point lower, so level 0's), every level of the season
// alike.
TEST(BalanceTuning, GivesALevelTheMeasuredDangerThatCameNearestItsTargets) {
  struct Case {
    const char* what;
    float novice, skilled;  // targets
    std::vector<float> measuredNovice, measuredSkilled;
    float danger;
  };
  const Case cases[] = {
      {"both met at the middle", 60.f, 90.f, {100.f, 60.f, 20.f}, {100.f, 90.f, 80.f}, 2.f},
      {"a target beyond them all: the nearest", 10.f, 50.f, {100.f, 60.f, 20.f}, {100.f, 90.f, 80.f}, 3.f},
      {"as near at two: the lower", 80.f, 95.f, {80.f, 60.f, 80.f}, {95.f, 95.f, 95.f}, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Balance b(c.novice, c.skilled, Balance::Calibration(c.measuredNovice, c.measuredSkilled, LevelFormat::LevelCount));
    std::string why;
    const auto tuning = BalanceTuning::Load(b.dir.string(), &why);
    ASSERT_TRUE(tuning) << why;
    EXPECT_FLOAT_EQ(tuning->Danger(0), c.danger);
  }
}

// One level of the first season comes out too easy at every danger: two others are made harder,
// so the season's mean still meets the target, where each level on its own left it 4.4 over.
TEST(BalanceTuning, ASeasonsMeanMeetsItsTargetWhereOneLevelCannot) {
  nlohmann::json calibration = Balance::Calibration({100.f, 60.f, 40.f}, {95.f, 95.f, 95.f}, LevelFormat::LevelCount);
  calibration["levels"][4]["novice"] = {100.f, 100.f, 100.f};
  Balance b(60.f, 95.f, calibration);
  std::string why;
  const auto tuning = BalanceTuning::Load(b.dir.string(), &why);
  ASSERT_TRUE(tuning) << why;
  const float measured[] = {100.f, 60.f, 40.f};
  float sum = 0.f;
  int harder = 0;
  for (int lv = 0; lv < LevelFormat::SeasonLevels; ++lv) {
    const float danger = tuning->Danger(lv);
    sum += lv == 4 ? 100.f : measured[int(danger) - 1];
    harder += lv != 4 && danger == 3.f;
  }
  EXPECT_FLOAT_EQ(sum / float(LevelFormat::SeasonLevels), 60.f);
  EXPECT_EQ(harder, 2);
}

TEST(BalanceTuning, TargetsMoveSeasonOverSeasonWithinZeroToHundred) {
  Balance b(1.5f, 99.f, nullptr);
  std::string why;
  const auto tuning = BalanceTuning::Load(b.dir.string(), &why);
  ASSERT_TRUE(tuning) << why;
  EXPECT_FLOAT_EQ(tuning->Target(BalanceTuning::Skilled, 9 * 3 + 7, 2), 96.f);
  EXPECT_FLOAT_EQ(tuning->Target(BalanceTuning::Novice, 9 * 3, 0), 0.f);
  EXPECT_FLOAT_EQ(tuning->Danger(40), BalanceTuning::SeasonDanger(40)) << "no calibration: the season's danger";
}

TEST(BalanceTuning, AMalformedOrIncompleteCalibrationIsAnError) {
  for (const nlohmann::json& calibration :
       {Balance::Calibration({100.f, 60.f, 20.f}, {100.f, 90.f, 80.f}, LevelFormat::LevelCount - 1),
        Balance::Calibration({100.f}, {100.f, 90.f, 80.f}, LevelFormat::LevelCount), nlohmann::json{{"dangers", {1.0}}}}) {
    Balance b(60.f, 90.f, calibration);
    std::string why;
    EXPECT_FALSE(BalanceTuning::Load(b.dir.string(), &why)) << calibration.dump().substr(0, 80);
    EXPECT_NE(why.find("calibration"), std::string::npos) << why;
  }
}
