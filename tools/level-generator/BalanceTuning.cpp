#include "BalanceTuning.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "engine/Math.h"
#include "flow/LevelFormat.h"

namespace {

const char* const PlayerNames[] = {"novice", "skilled"};
constexpr float SeasonWeight = 4.f;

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
    t.Choose();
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
  return dangers_[choice_[size_t(level)]];
}

// One of the calibration's own dangers for each level, whose level is the very one measured
// there: the same generator at another danger lays the lane out anew, and a layout weighs more
// than its danger (between two measured dangers a level read as easy could come out unwinnable
// for a novice). A season is chosen as a whole: the misses of its levels, squared, plus for each
// player the square of their sum, weighed SeasonWeight times, so that where one level can come
// no nearer than too easy others are made a little harder and the season's mean still meets its
// target (the curve is judged season by season). It starts from
// each level's own least squared misses and takes the one change that helps most until none does.
void BalanceTuning::Choose() {
  const size_t n = dangers_.size();
  std::vector<std::array<float, Players>> want(wins_.size());
  for (size_t lv = 0; lv < wins_.size(); ++lv)
    for (int p = 0; p < Players; ++p) {
      want[lv][size_t(p)] = 0.f;
      for (int d = 0; d < Difficulties; ++d) want[lv][size_t(p)] += Target(Player(p), int(lv), d) / float(Difficulties);
    }
  const auto miss = [&](size_t lv, size_t i, int p) { return wins_[lv][size_t(p)][i] - want[lv][size_t(p)]; };
  choice_.assign(wins_.size(), 0);
  for (size_t first = 0; first < wins_.size(); first += LevelFormat::SeasonLevels) {
    const size_t last = std::min(wins_.size(), first + LevelFormat::SeasonLevels);
    const auto cost = [&] {
      float squares = 0.f;
      for (int p = 0; p < Players; ++p) {
        float sum = 0.f;
        for (size_t lv = first; lv < last; ++lv) {
          const float m = miss(lv, choice_[lv], p);
          squares += m * m;
          sum += m;
        }
        squares += SeasonWeight * sum * sum;
      }
      return squares;
    };
    for (size_t lv = first; lv < last; ++lv) {
      float bestMiss = INFINITY;
      for (size_t i = 0; i < n; ++i) {
        float m = 0.f;
        for (int p = 0; p < Players; ++p) m += miss(lv, i, p) * miss(lv, i, p);
        if (m < bestMiss) {
          bestMiss = m;
          choice_[lv] = i;
        }
      }
    }
    for (float now = cost();;) {
      size_t bestLevel = last, bestChoice = 0;
      float best = now;
      for (size_t lv = first; lv < last; ++lv) {
        const size_t kept = choice_[lv];
        for (size_t i = 0; i < n; ++i) {
          choice_[lv] = i;
          if (const float c = cost(); c < best - 1e-3f) {
            best = c;
            bestLevel = lv;
            bestChoice = i;
          }
        }
        choice_[lv] = kept;
      }
      if (bestLevel == last) break;
      choice_[bestLevel] = bestChoice;
      now = best;
    }
  }
}
