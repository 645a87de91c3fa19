// The danger each level is given, read from two files under content/balance: the designer's
// target curve (target.json: the win rates a novice and a skilled player should have at each
// place in a season and difficulty, and how they move season over season) and the calibration
// (calibration.json: the win rates the bot measured on every level built at a few dangers,
// written by tools/balance-report/balance-report --calibrate). A level gets one of those
// dangers, chosen season by season so that its levels come near both players' targets and the
// season's mean nearer still (Choose). Without a calibration every level keeps the danger the
// season alone gives.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

class BalanceTuning {
 public:
  static constexpr int Difficulties = 4;
  enum Player { Novice, Skilled, Players };

  // From the folder holding target.json and calibration.json; an unreadable or malformed file
  // is an error (nullopt, with why), a missing calibration is not.
  static std::optional<BalanceTuning> Load(const std::string& dir, std::string* why);
  // Every level at one danger, as the calibration builds them.
  static BalanceTuning Uniform(float danger);

  // Hearts of danger the level's lane may hold (before its checkpoint guards are counted).
  float Danger(int level) const;
  // The target win rate (percent) for a player at a level and difficulty.
  float Target(Player who, int level, int difficulty) const;
  // The season's own danger, where no calibration says otherwise.
  static float SeasonDanger(int level);

 private:
  struct Curve {
    std::array<std::array<float, Difficulties>, 9> byPosition{};
    float perSeason = 0.f;
  };
  std::optional<float> uniform_;
  Curve target_[Players];
  std::vector<float> dangers_;                          // the calibration's grid
  std::vector<std::array<std::vector<float>, Players>> wins_;  // per level, per player, per danger
  std::vector<size_t> choice_;                          // per level, its danger's index

  void Choose();
};
