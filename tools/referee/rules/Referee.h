// The game's rules checked over one play's trace (docs/referee.md): fed the trace's lines in
// order, it keeps what the play has done so far and records each line that breaks a rule.
//
// Sections of Referee.cpp: the run's course (starts, ends, screens, videos), pickups,
// checkpoints and the field, the throw, hearts and results, the wallet, props.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct Violation {
  std::string rule;
  int level = -1;  // the run's level, -1 outside a run
  double t = 0.0;
  long line = 0;  // the event's line in its trace file, 1-based; 0 for the play as a whole
  std::string why;
  std::string event;  // the JSON line as read
};

struct Wallet {
  long long coins = 0;
  long long gems = 0;
};

class Referee {
 public:
  // Every rule the referee knows, in the order reports list them.
  static const std::vector<std::string>& Rules();

  // before/after: the balances of the saves around the play, when known.
  Referee(std::optional<Wallet> before, std::optional<Wallet> after);

  // One trace line, parsed; `text` is kept for the report.
  void Feed(const nlohmann::json& event, long line, const std::string& text);
  // The play's end: what was left open is judged.
  void Finish();

  const std::vector<Violation>& violations() const { return violations_; }
  std::map<std::string, int> Counts() const;

 private:
  struct PropHit {
    double t;
    long line;
    std::string text;
    std::string id;
  };
  struct Pending {
    double t;
    long line;
    std::string text;
    long long change;  // a spend's amount, for the wallet
    std::string currency;
  };

  // A field the rule needs; absent, a "missing_field" violation naming the rule.
  const nlohmann::json* Need(const char* field, const char* rule);
  void Flag(const std::string& rule, const std::string& why);
  void FlagAt(const std::string& rule, const std::string& why, double t, long line, const std::string* text);

  void RunBegan();
  void RunFinished();
  void Fell();
  void Restored();
  void Results();
  void CloseRun();
  void ScreenShown();
  void Video();
  void PickupTaken();
  void LevelReset();
  void CheckpointPassed();
  void RunnerSample();
  void BallLanded();
  void HeartLost();
  void WalletChanged();
  void JudgeSameTime();
  void JudgeProps();

  std::optional<Wallet> before_, after_;

  // The event being judged.
  const nlohmann::json* e_ = nullptr;
  long line_ = 0;
  const std::string* text_ = nullptr;
  double t_ = 0.0;
  std::vector<Violation> violations_;

  // The run: begun (`open_`) until its results; its attempt runs (`running_`) from the start or
  // a restore until it is finished or falls.
  bool open_ = false, running_ = false, won_ = false, retryOffered_ = false;
  int level_ = -1;
  double beganT_ = 0.0;
  std::optional<int> lines_;
  std::optional<double> halfWidth_;
  int checkpoints_ = 0;
  int hearts_ = 0;
  std::optional<int> finishedHearts_;
  bool finishedWon_ = false;
  bool perfectPending_ = false;
  bool lastOffField_ = false;  // the run's last runner sample
  std::set<std::string> pushed_;  // the props pushed in the run
  std::vector<PropHit> propsHit_;  // the runner's body ran into them at this time

  // Pickups taken in their current arming: id -> the z it stood at (NaN when unknown) and kind.
  std::map<std::string, std::pair<double, std::string>> taken_;

  // Events of the current time that are matched with others of the same time.
  double sameT_ = -1.0;
  std::vector<Pending> heartsLost_, spends_;
  int hits_ = 0;
  std::vector<std::pair<long long, std::string>> bought_;

  // The wallet as the trace tells it.
  std::optional<Wallet> balance_;
  Wallet sum_;
};
