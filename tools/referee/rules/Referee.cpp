/*
 * Replays one play's trace event by event and records a violation wherever an event contradicts
 * the state built so far. Feed sets the current event, time and line and dispatches on the event's
 * name; the handlers share the run flags, the heart and checkpoint counts, the pickups taken and
 * the wallet balance. Facts whose proof may stand on a later line of the same time are queued and
 * judged when the time changes. Lines must come in trace order, and Finish must come last, since
 * it judges what is still queued and compares the wallet with the saves.
 */
#include "tools/referee/rules/Referee.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "state/StaticValues.h"

namespace {

// Hooks fire for objects lying more than this far ahead of the restart point.
constexpr double ResetAhead = 59.0;
// The runner's body enters a line's zone before its middle reaches the line's z.
constexpr double LineReach = 2.0;
constexpr double WallTolerance = 0.5;
constexpr double BelowGround = 3.0;
constexpr double MultiplyTolerance = 1e-4;
// A pushed prop leaves forwards at 50 and up at 20: it is still low enough to strike a crate

const std::set<std::string> MetaScreens = {"MainMenu",         "ProgressLine",    "Play",       "SkinTypes", "SkinBody",
                                           "SkinBall",         "BonusGamePreview", "BonusGameChests", "RewardGift",
                                           "Settings",         "NewCountry",      "NewRank",    "Shop"};

// What makes a heart go at the same instant: a defender or a static blocker knocked by the
// runner, a trap's harmful part, an obstacle broken or a solid one run into.
// Half the last digit the trace keeps of v (it writes numbers to four significant digits).
double TraceRounding(double v) {
  const double a = std::fabs(v);
  // For 123.4 the exponent is 2, so the last digit kept is worth 0.1 and the result is 0.05.
  // Values below 1 take a fixed 0.0005, which also keeps zero away from log10.
  return a < 1.0 ? 0.0005 : 0.5 * std::pow(10.0, std::floor(std::log10(a)) - 3.0);
}

// A kick counts only when `by` is the runner; one by anything else, or without the field, excuses
// no lost heart.
bool IsHit(const std::string& name, const nlohmann::json& e) {
  if (name == "trap_hit" || name == "broken" || name == "solid_hit") return true;
  if (name == "enemy_kicked" || name == "blocker_kicked") return e.value("by", "") == "runner";
  return false;
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

const std::vector<std::string>& Referee::Rules() {
  static const std::vector<std::string> rules = {
      "missing_field",      "pickup_taker",   "pickup_outside_run", "pickup_twice",   "checkpoint_all",
      "checkpoint_line",    "checkpoint_count", "throw_perfect",    "field_bounds",   "run_end",
      "run_start",          "meta_screen",    "video_in_run",       "props_pushed",   "wallet_chain",
      "wallet_negative",    "wallet_save",    "wallet_spend",       "heart_count",    "heart_cause",
      "results_stars"};
  return rules;
}

Referee::Referee(std::optional<Wallet> before, std::optional<Wallet> after)
    : before_(before), after_(after), balance_(before) {}

// Each known rule starts at 0, so a rule that was never broken still appears in the result. The
// map sorts by name, not in the order of Rules().
std::map<std::string, int> Referee::Counts() const {
  std::map<std::string, int> counts;
  for (const auto& r : Rules()) counts[r] = 0;
  for (const auto& v : violations_) ++counts[v.rule];
  return counts;
}

void Referee::Flag(const std::string& rule, const std::string& why) { FlagAt(rule, why, t_, line_, text_); }

// Takes the time, line and text explicitly because queued events are judged after Feed has moved
// on to a later one. The level is read at the moment of judging, so a run's violations must be
// flagged before `open_` or `level_` changes.
void Referee::FlagAt(const std::string& rule, const std::string& why, double t, long line, const std::string* text) {
  violations_.push_back({rule, open_ ? level_ : -1, t, line, why, text ? *text : std::string()});
}

// Works only while Feed is handling an event, as `e_` is null otherwise, and the pointer returned
// refers into that event. A JSON null counts as absent. On a null return the caller skips its
// check, so the lack is reported as missing_field and not as a breach of the rule itself.
const nlohmann::json* Referee::Need(const char* field, const char* rule) {
  auto it = e_->find(field);
  if (it != e_->end() && !it->is_null()) return &*it;
  Flag("missing_field", std::string("no `") + field + "` (needed by " + rule + ")");
  return nullptr;
}

void Referee::Feed(const nlohmann::json& event, long line, const std::string& text) {
  e_ = &event;
  line_ = line;
  text_ = &text;
  t_ = event.value("t", 0.0);
  // Must run before this event is dispatched: the queues still belong to the previous time, and a
  // handler would mix its own entries into them.
  if (t_ != sameT_) JudgeSameTime();
  sameT_ = t_;
  const std::string name = event.value("event", "");
  // Counted apart from the dispatch below, since the hit may be logged before or after the heart
  // it costs.
  if (IsHit(name, event)) ++hits_;
  if (name == "run_began") RunBegan();
  else if (name == "run_finished") RunFinished();
  else if (name == "fell") Fell();
  else if (name == "restored") Restored();
  else if (name == "retry_offered") retryOffered_ = true;
  else if (name == "retry" && event.value("watched", false)) hearts_ = StaticValues::PlayerMaxHeartCount;
  else if (name == "results") Results();
  else if (name == "menu_shown") taken_.clear();  // the level is prepared afresh
  else if (name == "screen_shown") ScreenShown();
  else if (name == "video") Video();
  else if (name == "pickup") PickupTaken();
  else if (name == "level_reset") LevelReset();
  else if (name == "checkpoint_passed") CheckpointPassed();
  else if (name == "runner") RunnerSample();
  else if (name == "power_stopped") perfectPending_ = event.value("perfect", false);
  else if (name == "ball_landed") BallLanded();
  else if (name == "heart_lost") HeartLost();
  else if (name == "wallet") WalletChanged();
  else if (name == "bought") {
    if (const auto* price = Need("price", "wallet_spend"))
      if (const auto* currency = Need("currency", "wallet_spend"))
        bought_.emplace_back(price->get<long long>(), currency->get<std::string>());
  } else if (name == "prop_pushed") {
    if (const auto* id = Need("id", "props_pushed")) pushed_.insert(id->get<std::string>());
  } else if (name == "prop_hit") {
    if (const auto* id = Need("id", "props_pushed")) propsHit_.push_back({t_, line_, *text_, id->get<std::string>()});
  }
  e_ = nullptr;
  text_ = nullptr;
}

void Referee::Finish() {
  // No later event will arrive to trigger this, so the last instant's queues are judged here,
  // while the run is still open and its level known.
  JudgeSameTime();
  // From here on violations concern the play as a whole; the text is already null after the last
  // Feed.
  line_ = 0;
  // A play that stops in mid-run is accepted as long as the last runner sample was on the field.
  if (open_ && running_ && lastOffField_)
    Flag("run_end", "the play ended with the runner off the field and its run (began at t=" + Num(beganT_) +
                        ") never ended");
  if (open_) CloseRun();
  // The changes seen in the trace must explain the whole difference between the saves: 100 coins
  // before with changes +50 and -30 must give 120 after.
  if (before_ && after_) {
    if (before_->coins + sum_.coins != after_->coins)
      Flag("wallet_save", "coins: save before " + std::to_string(before_->coins) + " + changes " +
                              std::to_string(sum_.coins) + " != save after " + std::to_string(after_->coins));
    if (before_->gems + sum_.gems != after_->gems)
      Flag("wallet_save", "gems: save before " + std::to_string(before_->gems) + " + changes " +
                              std::to_string(sum_.gems) + " != save after " + std::to_string(after_->gems));
  }
}

// ---- the run's course ------------------------------------------------------------------------

void Referee::RunBegan() {
  if (running_) Flag("run_end", "a run (began at t=" + Num(beganT_) + ") never ended before this one began");
  if (open_) {
    Flag("run_start", std::string("a run began while the one begun at t=") + Num(beganT_) +
                          (running_ ? " still runs" : " had not reached its results"));
    // The old run is closed before `level_` is overwritten below, so what is flagged up to here
    // carries the old run's level.
    CloseRun();
  }
  open_ = running_ = true;
  won_ = retryOffered_ = perfectPending_ = false;
  finishedHearts_.reset();
  level_ = e_->value("level", -1);
  beganT_ = t_;
  checkpoints_ = 0;
  hearts_ = e_->value("hearts", StaticValues::PlayerMaxHeartCount);
  // Cleared first, so that a run whose event lacks these fields skips the checks that need them
  // and does not inherit the previous run's values.
  lines_.reset();
  halfWidth_.reset();
  if (const auto* l = Need("lines", "checkpoint_all")) lines_ = l->get<int>();
  if (const auto* h = Need("half_width", "field_bounds")) halfWidth_ = h->get<double>();
}

void Referee::RunFinished() {
  if (!open_) return;
  // Only the attempt ends here. The run stays open until its results, so screens and videos in
  // between are still judged as in-run.
  running_ = false;
  finishedWon_ = e_->value("won", false);
  finishedHearts_ = e_->value("hearts", -1);
  // `hearts_` follows the heart_lost events and is refilled by a watched retry. A run begun with 3
  // that lost one must finish with 2.
  if (*finishedHearts_ != hearts_)
    Flag("heart_count", "the run finished with " + std::to_string(*finishedHearts_) + " hearts, " +
                            std::to_string(hearts_) + " left after the hearts lost");
  if (!finishedWon_) return;
  won_ = true;
  if (lines_ && checkpoints_ != *lines_)
    Flag("checkpoint_all", "a won run counted " + std::to_string(checkpoints_) + " of the level's " +
                               std::to_string(*lines_) + " checkpoint lines");
}

void Referee::Fell() {
  if (open_) running_ = false;
}

// Withdraws the retry offer as well, so another video in this run needs a new offer first.
void Referee::Restored() {
  if (open_) running_ = true;
  retryOffered_ = false;
}

void Referee::Results() {
  if (!open_) {
    Flag("results_stars", "results without a run");
    return;
  }
  // Set by run_finished and reset by run_began, so its presence shows that this run has an outcome
  // to compare with.
  if (finishedHearts_) {
    const int stars = e_->value("stars", -1);
    // A run won with 2 hearts left must show 2 stars; a lost one must show 0 whatever its hearts.
    const int expect = finishedWon_ ? *finishedHearts_ : 0;
    if (stars != expect)
      Flag("results_stars", "stars " + std::to_string(stars) + " for a " + (finishedWon_ ? "won" : "lost") +
                                " run that ended with " + std::to_string(*finishedHearts_) + " hearts");
    // The default is the opposite of the known outcome, so results without a `won` field are
    // flagged too.
    if (e_->value("won", !finishedWon_) != finishedWon_) Flag("results_stars", "results tell another outcome than the run's end");
  } else {
    Flag("results_stars", "results of a run that never finished");
  }
  CloseRun();
}

void Referee::CloseRun() {
  // Must come before the flags and `pushed_` are cleared: queued prop hits are matched against
  // this run's pushes and reported with its level.
  JudgeProps();
  open_ = running_ = lastOffField_ = false;
  pushed_.clear();
}

void Referee::ScreenShown() {
  if (!open_) return;
  const std::string screen = e_->value("screen", "");
  if (MetaScreens.count(screen)) Flag("meta_screen", "the menu-side screen " + screen + " was shown during a run");
}

void Referee::Video() {
  // Looked up before the run test, so a video without a placement is reported even outside a run.
  const auto* placement = Need("placement", "video_in_run");
  if (!open_ || !placement) return;
  // The one video a run offers before its results: one more attempt, once knocked out.
  if (*placement == "rewardedOneMoreAttempt" && !running_ && retryOffered_) return;
  Flag("video_in_run", "a rewarded video (" + placement->get<std::string>() + ") was started during a run");
}

// ---- pickups -----------------------------------------------------------------------------------

void Referee::PickupTaken() {
  const std::string kind = e_->value("kind", "");
  if (const auto* by = Need("by", "pickup_taker"); by && *by != "runner")
    Flag("pickup_taker", "a " + kind + " taken by " + by->get<std::string>());
  // A won run's runner goes on collecting in the finish zone until its results; a failed
  // attempt collects nothing until it is restored.
  if (!open_ || (!running_ && !won_)) Flag("pickup_outside_run", "a " + kind + " taken while no run runs");
  // A jump zone stays on after use: it launches every time it is entered.
  if (kind == "jump") return;
  // Both fields are looked up before either is tested, so an event lacking both gives two
  // missing_field violations. Without an id the pickup cannot be tracked; without a z it is stored
  // as NaN and a reset during a run never arms it again.
  const auto* id = Need("id", "pickup_twice");
  const auto* z = Need("z", "pickup_twice");
  if (!id) return;
  const std::string key = id->get<std::string>();
  if (taken_.count(key)) {
    Flag("pickup_twice", "pickup " + key + " taken again in the same arming");
    return;
  }
  taken_[key] = {z ? z->get<double>() : NAN, kind};
}

void Referee::LevelReset() {
  const double restart = e_->value("z", 0.0);
  // Outside a run it is the level being prepared (before its menu, or a rank banner): all anew.
  if (!open_) {
    taken_.clear();
    return;
  }
  // Coins, shields and balloons far enough ahead are armed again; a key never is.
  for (auto it = taken_.begin(); it != taken_.end();) {
    const auto& [z, kind] = it->second;
    // With a restart at z 100, a coin taken at 160 is past 159 and may be taken again, while one
    // at 150 stays taken. Erasing returns the next iterator, hence the advance only in the other
    // branch.
    if (kind != "key" && !std::isnan(z) && z > restart + ResetAhead) it = taken_.erase(it);
    else ++it;
  }
}

// ---- checkpoints and the field -----------------------------------------------------------------

void Referee::CheckpointPassed() {
  const int count = e_->value("checkpoints", -1);
  if (count != checkpoints_ + 1)
    Flag("checkpoint_count", "count " + std::to_string(count) + " after " + std::to_string(checkpoints_));
  // Takes over the reported count even when it was wrong, so a single jump from 3 to 5 is flagged
  // once and a following 6 is accepted.
  checkpoints_ = count;
  const auto* lineZ = Need("line_z", "checkpoint_line");
  const auto* z = Need("z", "checkpoint_line");
  // Both z values were rounded when written, so twice the line's rounding error is allowed on top
  // of the reach. For a line at 250 that is 250 - 2 - 0.1, and only a runner before 247.9 is
  // flagged.
  if (lineZ && z && z->get<double>() < lineZ->get<double>() - LineReach - 2.0 * TraceRounding(lineZ->get<double>()))
    Flag("checkpoint_line", "counted with the runner at z " + Num(z->get<double>()) + " before the line at " +
                                Num(lineZ->get<double>()));
}

void Referee::RunnerSample() {
  const double x = e_->value("x", 0.0), y = e_->value("y", 0.0);
  // With a half width of 10, x = 10.5 still passes and 10.6 does not. When the half width is
  // unknown only the height is checked.
  const bool wide = halfWidth_ && std::fabs(x) > *halfWidth_ + WallTolerance;
  const bool below = y < -BelowGround;
  if (open_ && (wide || below))
    Flag("field_bounds", wide ? "the runner at x " + Num(x) + " outside the walls at " + Num(*halfWidth_)
                              : "the runner at y " + Num(y) + " below the ground");
  // Each sample overwrites the last, so a runner that came back onto the field clears the mark
  // that Finish looks at.
  if (open_) lastOffField_ = wide || below;
}

// ---- the throw, hearts and results ---------------------------------------------------------------

void Referee::BallLanded() {
  if (!perfectPending_) return;
  // Used up by the first landing, so later landings are not held to the same perfect stop.
  perfectPending_ = false;
  const auto* best = Need("best", "throw_perfect");
  const double multiply = e_->value("multiply", 0.0);
  if (best && std::fabs(multiply - best->get<double>()) > MultiplyTolerance)
    Flag("throw_perfect", "a perfect stop landed on " + Num(multiply) + "x, the best circle pays " +
                              Num(best->get<double>()) + "x");
}

void Referee::HeartLost() {
  const int hearts = e_->value("hearts", -1);
  if (!open_) Flag("heart_count", "a heart lost outside a run");
  else if (hearts < 0) Flag("heart_count", "hearts below 0");
  else if (hearts != hearts_ - 1)
    Flag("heart_count", std::to_string(hearts) + " hearts left after " + std::to_string(hearts_));
  // Follows the trace even after a mismatch, so one wrong count does not make each later heart
  // look wrong.
  hearts_ = hearts;
  // Queued because the hit that explains it may come on a later line of the same time; the amount
  // and currency are not used for hearts.
  heartsLost_.push_back({t_, line_, *text_, 0, ""});
}

// Hits and hearts, spends and purchases of one instant meet whatever order their lines came in.
void Referee::JudgeSameTime() {
  JudgeProps();
  const auto judge = [this](const Pending& p, const std::string& rule, const std::string& why) {
    FlagAt(rule, why, p.t, p.line, &p.text);
  };
  // Each hit excuses one heart, in the order they were lost: with one hit and two hearts gone, the
  // loop starts at index 1 and flags the second.
  for (size_t i = size_t(std::max(hits_, 0)); i < heartsLost_.size(); ++i)
    judge(heartsLost_[i], "heart_cause", "a heart lost with no hit at this time");
  for (const auto& spend : spends_) {
    bool matched = false;
    for (auto it = bought_.begin(); it != bought_.end(); ++it)
      if (it->first == spend.change && it->second == spend.currency) {
        // A purchase is removed once matched, so two equal spends need two purchases. The loop has
        // to stop here because erasing invalidates the iterator.
        bought_.erase(it);
        matched = true;
        break;
      }
    if (!matched)
      judge(spend, "wallet_spend", std::to_string(spend.change) + " " + spend.currency + " spent with no purchase of that price");
  }
  heartsLost_.clear();
  spends_.clear();
  bought_.clear();
  hits_ = 0;
}

// ---- the wallet ----------------------------------------------------------------------------------

void Referee::WalletChanged() {
  const long long coins = e_->value("coins", 0LL), gems = e_->value("gems", 0LL);
  const long long coinsTotal = e_->value("coins_total", 0LL), gemsTotal = e_->value("gems_total", 0LL);
  // The first wallet line is checked against the save before the play when there is one; otherwise
  // it only sets the starting balance. A balance of 100 with a change of -30 must report 70.
  if (balance_ && (balance_->coins + coins != coinsTotal || balance_->gems + gems != gemsTotal))
    Flag("wallet_chain", "balances " + std::to_string(coinsTotal) + " coins, " + std::to_string(gemsTotal) +
                             " gems after " + std::to_string(balance_->coins) + ", " + std::to_string(balance_->gems) +
                             " and changes " + std::to_string(coins) + ", " + std::to_string(gems));
  if (coinsTotal < 0 || gemsTotal < 0) Flag("wallet_negative", "a balance below 0");
  balance_ = Wallet{coinsTotal, gemsTotal};
  sum_.coins += coins;
  sum_.gems += gems;
  // Stored as a positive amount so that it compares directly with a purchase's price. An event
  // that lowers both currencies queues two spends, each needing its own purchase.
  if (coins < 0) spends_.push_back({t_, line_, *text_, -coins, "coins"});
  if (gems < 0) spends_.push_back({t_, line_, *text_, -gems, "gems"});
}

// ---- props -------------------------------------------------------------------------------------

// The runner's pusher is a little wider than its body, so a prop the body runs into has taken its
// push by then, in the same physics step at the latest.
void Referee::JudgeProps() {
  // `pushed_` holds the pushes of the whole run so far, so one at an earlier time also answers a
  // hit, as does one logged after the hit at the same time.
  for (const PropHit& hit : propsHit_)
    if (!pushed_.count(hit.id))
      FlagAt("props_pushed", "the runner ran into the prop " + hit.id + " and it took no push", hit.t, hit.line, &hit.text);
  propsHit_.clear();
}
