#include "BalanceTuning.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "engine/Math.h"
#include "flow/LevelFormat.h"

namespace {

const char* const PlayerNames[] = {"novice", "skilled"};

}  // namespace

float BalanceTuning::SeasonDanger(int level) { return 1.4f + 0.1f * float(level / LevelFormat::SeasonLevels); }

BalanceTuning BalanceTuning::Uniform(float danger) {
  BalanceTuning t;
  t.uniform_ = danger;
  return t;
}

std::optional<BalanceTuning> BalanceTuning::Load(const std::string& dir, std::string* why) {
  BalanceTuning t;
  std::string file = "target.json";
  try {
    const auto target = FileIO::ReadText(dir + "/target.json");
    if (!target) {
      *why = dir + "/target.json: cannot be read";
      return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(*target);
    for (int p = 0; p < Players; ++p) {
      const nlohmann::json& c = doc.at(PlayerNames[p]);
      const nlohmann::json& rows = c.at("byPosition");
      if (rows.size() != t.target_[p].byPosition.size()) throw std::runtime_error("byPosition needs 9 rows");
      for (size_t i = 0; i < rows.size(); ++i)
        for (int d = 0; d < Difficulties; ++d) t.target_[p].byPosition[i][size_t(d)] = rows.at(i).at(size_t(d));
      t.target_[p].perSeason = c.at("perSeason");
    }
    const auto calibration = FileIO::ReadText(dir + "/calibration.json");
    if (!calibration) return t;
    file = "calibration.json";
    const nlohmann::json cal = nlohmann::json::parse(*calibration);
    t.dangers_ = cal.at("dangers").get<std::vector<float>>();
    t.wins_.resize(LevelFormat::LevelCount);
    for (const nlohmann::json& row : cal.at("levels")) {
      const int level = row.at("level");
      if (level < 0 || level >= LevelFormat::LevelCount) throw std::runtime_error("a level out of range");
      for (int p = 0; p < Players; ++p) {
        t.wins_[size_t(level)][size_t(p)] = row.at(PlayerNames[p]).get<std::vector<float>>();
        if (t.wins_[size_t(level)][size_t(p)].size() != t.dangers_.size())
          throw std::runtime_error("a level's win rates do not match the dangers");
      }
    }
    for (const auto& level : t.wins_)
      if (level[0].empty()) throw std::runtime_error("a level is missing");
  } catch (const std::exception& e) {
    *why = dir + "/" + file + ": " + e.what();
    return std::nullopt;
  }
  return t;
}

float BalanceTuning::Target(Player who, int level, int difficulty) const {
  const Curve& c = target_[who];
  const int season = level / LevelFormat::SeasonLevels, place = level % LevelFormat::SeasonLevels;
  return math::Clamp(c.byPosition[size_t(place)][size_t(difficulty)] + c.perSeason * float(season), 0.f, 100.f);
}

float BalanceTuning::Danger(int level) const {
  if (uniform_) return *uniform_;
  if (dangers_.empty()) return SeasonDanger(level);
  float want[Players];
  for (int p = 0; p < Players; ++p) {
    want[p] = 0.f;
    for (int d = 0; d < Difficulties; ++d) want[p] += Target(Player(p), level, d) / float(Difficulties);
  }
  // One of the calibration's own dangers, whose level is the very one measured there: the same
  // generator at another danger lays the lane out anew, and a layout weighs more than its danger
  // (between two measured dangers a level read as easy could come out unwinnable for a novice).
  // The first danger whose misses, squared and summed over both players, are least.
  size_t best = 0;
  float bestMiss = INFINITY;
  for (size_t i = 0; i < dangers_.size(); ++i) {
    float miss = 0.f;
    for (int p = 0; p < Players; ++p) {
      const float w = wins_[size_t(level)][size_t(p)][i];
      miss += (w - want[p]) * (w - want[p]);
    }
    if (miss < bestMiss) {
      bestMiss = miss;
      best = i;
    }
  }
  return dangers_[best];
}
