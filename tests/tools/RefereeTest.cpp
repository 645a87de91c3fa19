// The referee over hand-written traces: a clean play passes, and each case breaks one rule of a
// copy of it and must be caught by that rule (and only the rules it names). Then a real play:
// the bot's trace of the first level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "state/SaveFile.h"
#include "tests/state/StateTestDir.h"
#include "tools/referee/rules/Referee.h"

namespace {

using Json = nlohmann::json;
using Trace = std::vector<Json>;

// A won run with a hit, then a run lost to its last heart, bought back with the video, that
// takes a coin again once the restore re-armed it; a spend in the menu between them.
Trace CleanPlay() {
  // Cases find these lines by event name and occurrence, or by bare index for the first few (0 to
  // 4), so a line added near the top changes what those cases edit. Times never run backwards. A
  // heart_lost shares its t with its cause, in either order: at t 5 the kick comes first, at t 17
  // the trap_hit comes after.
  const char* lines[] = {
      R"({"event":"menu_shown","t":1,"level":0})",
      R"({"event":"run_began","t":2,"level":0,"hearts":3,"lines":2,"half_width":20})",
      R"({"event":"pickup","t":3,"kind":"coin","count":1,"id":"coin0","by":"runner","x":0,"z":100})",
      R"({"event":"pickup","t":3.2,"kind":"jump","count":1,"id":"pad0","by":"runner","x":0,"z":150})",
      R"({"event":"pickup","t":3.3,"kind":"jump","count":2,"id":"pad0","by":"runner","x":0,"z":150})",
      R"({"event":"checkpoint_passed","t":3.5,"checkpoints":1,"line_z":200,"x":0,"y":0,"z":200.5})",
      R"({"event":"runner","t":4,"x":0,"y":0,"z":280})",
      R"({"event":"prop_pushed","t":4.2,"id":"cube0","by":"runner"})",
      R"({"event":"prop_hit","t":4.3,"id":"cube0"})",
      R"({"event":"prop_hit","t":4.45,"id":"cube2"})",
      R"({"event":"prop_pushed","t":4.45,"id":"cube2","by":"teammate"})",
      R"({"event":"runner","t":4.5,"x":0.2,"y":0,"z":320})",
      R"({"event":"enemy_kicked","t":5,"id":"enemy0","by":"runner"})",
      R"({"event":"heart_lost","t":5,"hearts":2})",
      R"({"event":"checkpoint_passed","t":6,"checkpoints":2,"line_z":400,"x":0,"y":0,"z":401})",
      R"({"event":"touchdown","t":7})",
      R"({"event":"run_finished","t":7,"won":true,"hearts":2})",
      R"({"event":"pickup","t":7.05,"kind":"coin","count":2,"id":"coin9","by":"runner","x":0,"z":800})",
      R"({"event":"power_stopped","t":7.1,"angle":45,"power":1,"perfect":true,"auto":false})",
      R"({"event":"ball_landed","t":9,"multiply":2,"best":2,"x":0,"z":900})",
      R"({"event":"wallet","t":10,"coins":5,"gems":0,"coins_total":5,"gems_total":0})",
      R"({"event":"results","t":10.5,"won":true,"stars":2,"reward":5,"multiply":2})",
      R"({"event":"video","t":11,"placement":"rewardedGetDouble"})",
      R"({"event":"screen_shown","t":12,"screen":"Shop"})",
      R"({"event":"bought","t":13,"item":"upgrade","id":0,"price":5,"currency":"coins"})",
      R"({"event":"wallet","t":13,"coins":-5,"gems":0,"coins_total":0,"gems_total":0})",
      R"({"event":"menu_shown","t":14,"level":1})",
      R"({"event":"run_began","t":15,"level":1,"hearts":3,"lines":1,"half_width":20})",
      R"({"event":"pickup","t":16,"kind":"coin","count":1,"id":"coin0","by":"runner","x":0,"z":100})",
      R"({"event":"heart_lost","t":17,"hearts":2})",
      R"({"event":"trap_hit","t":17,"kind":"ball"})",
      R"({"event":"blocker_kicked","t":18,"id":"wall0","by":"runner"})",
      R"({"event":"heart_lost","t":18,"hearts":1})",
      R"({"event":"solid_hit","t":19,"id":"rock0"})",
      R"({"event":"heart_lost","t":19,"hearts":0})",
      R"({"event":"tackled","t":19,"hearts":0})",
      R"({"event":"run_finished","t":19,"won":false,"hearts":0})",
      R"({"event":"retry_offered","t":20})",
      R"({"event":"video","t":21,"placement":"rewardedOneMoreAttempt"})",
      R"({"event":"retry","t":22,"watched":true})",
      R"({"event":"level_reset","t":23,"z":30,"reset":4})",
      R"({"event":"restored","t":23,"z":30})",
      R"({"event":"pickup","t":24,"kind":"coin","count":2,"id":"coin0","by":"runner","x":0,"z":100})",
      R"({"event":"checkpoint_passed","t":25,"checkpoints":1,"line_z":200,"x":0,"y":0,"z":201})",
      R"({"event":"broken","t":26,"id":"block0"})",
      R"({"event":"heart_lost","t":26,"hearts":2})",
      R"({"event":"fell","t":27,"x":30,"y":-2,"z":300})",
      R"({"event":"run_finished","t":27,"won":false,"hearts":2})",
      R"({"event":"restored","t":28,"z":200})",
      R"({"event":"broken","t":29,"id":"block1"})",
      R"({"event":"heart_lost","t":29,"hearts":1})",
      R"({"event":"run_finished","t":30,"won":false,"hearts":1})",
  };
  // Built anew on each call, so a case can edit its trace without touching the next one's. A
  // malformed line makes parse throw rather than yield a shorter trace.
  Trace trace;
  for (const char* l : lines) trace.push_back(Json::parse(l));
  return trace;
}

// The index of the nth line of that event, counted from 0. It holds only until a line before it is
// inserted or erased, so edits that do both call Find again. Every line must have an "event"
// member, since a const lookup does not add a missing one.
size_t Find(const Trace& t, const std::string& event, int nth = 0) {
  // nth drops only on a matching name, because && skips the decrement otherwise: Find(t, "pickup",
  // 4) passes four pickups and stops at the coin0 of t 16.
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i]["event"] == event && nth-- == 0) return i;
  // This marks the test failed but does not stop it. The 0 returned below lets the edit go on
  // harmlessly on the first line, and the message tells which event was not found.
  ADD_FAILURE() << "no " << event;
  return 0;
}

Json Line(const char* text) { return Json::parse(text); }

// The line is taken by value, so a caller can pass a copy of one of t's own lines, as Json(t[2]),
// and the shift cannot disturb it. The new line ends up at index at, the old one there moves up by
// one, and at equal to t.size() appends.
void Insert(Trace& t, size_t at, Json line) { t.insert(t.begin() + long(at), std::move(line)); }

// Runs one trace through a new referee and returns how often each rule fired. The wallets are the
// balances before and after the play; a caller that has none leaves them empty. A report, if
// given, gets one line per violation.
std::map<std::string, int> Judge(const Trace& trace, std::optional<Wallet> before = {}, std::optional<Wallet> after = {},
                                 std::string* report = nullptr) {
  Referee referee(before, after);
  long n = 0;
  for (const Json& e : trace) {
    // The text is written again from the parsed object, so its keys come in alphabetical order and
    // not as in the literal or file.
    const std::string text = e.dump();
    // Lines are numbered from 1, in trace order.
    referee.Feed(e, ++n, text);
  }
  // Finish comes after the last line and before the violations and counts are read, so whatever it
  // adds shows in both.
  referee.Finish();
  if (report)
    for (const auto& v : referee.violations()) *report += v.rule + " t=" + std::to_string(v.t) + ": " + v.why + "\n";
  return referee.Counts();
}

// The baseline for the cases below: each edits this same play, so a rule that fired here would
// also fire in cases that do not name it.
TEST(Referee, CleanPlayPasses) {
  std::string report;
  // The play earns 5 coins at t 10 and spends 5 at t 13, so a wallet that starts at 0 must end at
  // 0.
  const auto counts = Judge(CleanPlay(), Wallet{0, 0}, Wallet{0, 0}, &report);
  for (const auto& [rule, n] : counts) EXPECT_EQ(n, 0) << rule;
  EXPECT_EQ(report, "");
}

// One edit of the clean play and what it must set off. An edit that upsets more than its own rule
// must either name the others too or adjust the lines and wallet that go with it.
struct Case {
  const char* name;
  std::set<std::string> rules;  // the rules that must fire; no other may
  std::function<void(Trace&)> edit;
  // The balance the save is said to hold at the end. The default fits the clean play's +5 and -5;
  // a case that changes the sums gives its own.
  std::optional<Wallet> after = Wallet{0, 0};
};

TEST(Referee, EachBrokenRuleIsCaught) {
  const std::vector<Case> cases = {
      {"coin taken by a defender", {"pickup_taker"}, [](Trace& t) { t[Find(t, "pickup")]["by"] = "enemy"; }},
      {"coin taken on the menu",
       {"pickup_outside_run"},
       [](Trace& t) { Insert(t, 1, Line(R"({"event":"pickup","t":1.5,"kind":"coin","count":1,"id":"c7","by":"runner","x":0,"z":5})")); }},
      {"coin taken after a knock-down, before the restore",
       {"pickup_outside_run"},
       [](Trace& t) { Insert(t, Find(t, "retry_offered"), Line(R"({"event":"pickup","t":19.5,"kind":"coin","count":1,"id":"c7","by":"runner","x":0,"z":5})")); }},
      {"coin taken twice", {"pickup_twice"}, [](Trace& t) { Insert(t, 3, Json(t[2])); }},
      {"coin behind the restart point taken again",
       {"pickup_twice"},
       [](Trace& t) { t[Find(t, "level_reset")]["z"] = 41; }},
      {"key taken again after a restore",
       {"pickup_twice"},
       [](Trace& t) {
         // Pickups 4 and 5 are the same coin0, at t 16 and t 24, on either side of the
         // level_reset. As a coin the repeat is allowed, so changing the kind on both is enough to
         // break the rule.
         t[Find(t, "pickup", 4)]["kind"] = "key";
         t[Find(t, "pickup", 5)]["kind"] = "key";
       }},
      {"pickup without its taker", {"missing_field"}, [](Trace& t) { t[Find(t, "pickup")].erase("by"); }},
      {"run without its lines", {"missing_field"}, [](Trace& t) { t[Find(t, "run_began")].erase("lines"); }},
      {"perfect stop without the best circle", {"missing_field"}, [](Trace& t) { t[Find(t, "ball_landed")].erase("best"); }},
      {"a line jumped over", {"checkpoint_all"}, [](Trace& t) { t.erase(t.begin() + Find(t, "checkpoint_passed", 1)); }},
      {"a line counted short of it", {"checkpoint_line"}, [](Trace& t) { t[Find(t, "checkpoint_passed")]["z"] = 195; }},
      {"a count that skips", {"checkpoint_count"}, [](Trace& t) { t[Find(t, "checkpoint_passed", 2)]["checkpoints"] = 2; }},
      {"perfect stop paid short", {"throw_perfect"}, [](Trace& t) { t[Find(t, "ball_landed")]["multiply"] = 1.5; }},
      {"runner through the wall", {"field_bounds"}, [](Trace& t) { t[Find(t, "runner")]["x"] = 21; }},
      {"runner falling forever to the play's end",
       {"field_bounds", "run_end"},
       [](Trace& t) {
         // Cuts the play inside the first run, after the runner line of t 4.5. No run_finished is
         // left, which is why run_end is named beside field_bounds.
         t.resize(Find(t, "enemy_kicked"));
         t.push_back(Line(R"({"event":"runner","t":4.7,"x":0,"y":-40,"z":330})"));
       }},
      {"Play pressed twice", {"run_start", "run_end"}, [](Trace& t) { Insert(t, 2, Json(t[1])); }},
      {"a start before the results",
       {"run_start", "results_stars"},
       [](Trace& t) { Insert(t, Find(t, "run_finished") + 1, Json(t[1])); }},
      {"settings over a run",
       {"meta_screen"},
       [](Trace& t) { Insert(t, 4, Line(R"({"event":"screen_shown","t":3.4,"screen":"Settings"})")); }},
      {"a shop video during a run",
       {"video_in_run"},
       [](Trace& t) { Insert(t, 4, Line(R"({"event":"video","t":3.4,"placement":"rewardedFreeCoins"})")); }},
      {"the retry video while still running",
       {"video_in_run"},
       [](Trace& t) { Insert(t, 4, Line(R"({"event":"video","t":3.4,"placement":"rewardedOneMoreAttempt"})")); }},
      {"a crate run into and never pushed", {"props_pushed"}, [](Trace& t) { t.erase(t.begin() + Find(t, "prop_pushed")); }},
      {"a crate pushed only after the runner ran into it",
       {"props_pushed"},
       [](Trace& t) {
         // Copied before the erase, which destroys the original.
         Json push = t[Find(t, "prop_pushed")];
         t.erase(t.begin() + Find(t, "prop_pushed"));
         // Moves the push from t 4.2 to 0.05 after the hit at t 4.3. The later time matters: the
         // clean play's cube2 is hit and pushed at the same t 4.45, and that passes.
         push["t"] = 4.35;
         Insert(t, Find(t, "prop_hit") + 1, push);
       }},
      {"a crate run into in the next run, pushed in the last",
       {"props_pushed"},
       [](Trace& t) { Insert(t, Find(t, "run_began", 1) + 1, Line(R"({"event":"prop_hit","t":15.5,"id":"cube0"})")); }},
      {"balance that does not add up", {"wallet_chain"}, [](Trace& t) { t[Find(t, "wallet", 1)]["coins_total"] = 1; }},
      {"balance below 0",
       {"wallet_negative"},
       [](Trace& t) {
         // The price, the change and the total move together: 5 - 10 = -5, which the case's final
         // wallet repeats. The sums still agree, and only the sign of the balance is wrong.
         t[Find(t, "bought")]["price"] = 10;
         t[Find(t, "wallet", 1)]["coins"] = -10;
         t[Find(t, "wallet", 1)]["coins_total"] = -5;
       },
       Wallet{-5, 0}},
      {"save that disagrees with the changes", {"wallet_save"}, [](Trace&) {}, Wallet{3, 0}},
      {"spend without a purchase of its price", {"wallet_spend"}, [](Trace& t) { t[Find(t, "bought")]["price"] = 4; }},
      {"spend in gems bought in coins",
       {"wallet_spend"},
       [](Trace& t) {
         // The first wallet line now brings 5 gems beside its 5 coins, so that there are gems to
         // spend.
         t[Find(t, "wallet")]["gems"] = 5;
         t[Find(t, "wallet")]["gems_total"] = 5;
         Json& w = t[Find(t, "wallet", 1)];
         // The spend takes 5 gems and leaves the coins at 5, ending at the case's {5, 0}. The
         // purchase still says 5 coins, so the amount matches and only the currency differs.
         w["coins"] = 0, w["gems"] = -5, w["gems_total"] = 0, w["coins_total"] = 5;
       },
       Wallet{5, 0}},
      {"two hearts for one hit", {"heart_count"}, [](Trace& t) { t[Find(t, "heart_lost")]["hearts"] = 1; }},
      {"a heart lost to nothing", {"heart_cause"}, [](Trace& t) { t.erase(t.begin() + Find(t, "enemy_kicked")); }},
      {"a heart lost to a teammate's kick",
       {"heart_cause"},
       [](Trace& t) { t[Find(t, "blocker_kicked")]["by"] = "teammate"; }},
      {"stars for hearts not left", {"results_stars"}, [](Trace& t) { t[Find(t, "results")]["stars"] = 3; }},
  };
  for (const Case& c : cases) {
    Trace trace = CleanPlay();
    c.edit(trace);
    std::string report;
    const auto counts = Judge(trace, Wallet{0, 0}, c.after, &report);
    // A named rule may fire more than once, but every other rule must stay at 0. The report is
    // printed only for an unexpected rule, where it shows what set it off.
    for (const auto& [rule, n] : counts) {
      if (c.rules.count(rule)) EXPECT_GT(n, 0) << c.name << ": " << rule << " did not fire";
      else EXPECT_EQ(n, 0) << c.name << ": " << rule << " fired\n" << report;
    }
  }
}

// The bot plays the first level; every rule must hold over its trace and its saves.
TEST(RefereeRealPlay, FirstLevelByTheBotKeepsTheRules) {
  StateTestDir dir;
  const std::string trace = dir.File("trace.jsonl");
  // The save and the trace both go to the test's own folder. The program's output is discarded, so
  // its exit status is the only sign of a failed start.
  const std::string cmd = std::string(EZ_BINARY_DIR) + "/endzone --headless --autoplay 1 --levels 0 --seed 1 --ads skip --seconds 600" +
                          " --data-dir " + dir.path + " --trace " + trace + " >/dev/null 2>&1";
  // An ASSERT, since without a finished play there is no save or trace to judge below.
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const auto bytes = FileIO::ReadBytes(dir.SavePath());
  ASSERT_TRUE(bytes);
  std::string error;
  const auto save = SaveFile::Read(*bytes, error);
  ASSERT_TRUE(save) << error;

  Trace events;
  std::ifstream in(trace);
  // The trace holds one JSON object per line, and a line that does not parse throws and fails the
  // test.
  for (std::string line; std::getline(in, line);) events.push_back(Json::parse(line));
  // Rules find nothing to object to in a trace that holds next to nothing, so a minimum length is
  // asked first.
  ASSERT_GT(events.size(), 20u);
  std::string report;
  // The play is taken to start from an empty wallet, so the changes in the trace have to lead to
  // the coins and gems read back from the save.
  const auto counts = Judge(events, Wallet{0, 0}, Wallet{save->coins, save->gems}, &report);
  int total = 0;
  // Summed so that one expectation covers all rules and prints the full report once.
  for (const auto& [rule, n] : counts) total += n;
  EXPECT_EQ(total, 0) << report;
}

}  // namespace
