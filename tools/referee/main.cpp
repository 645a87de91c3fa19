// referee: checks the game's rules over plays' traces (docs/referee.md).
//   referee [--save-before F] [--save-after F] [--json] TRACE...
// Each trace file is one play. The saves (JSON as `endzone-save dump` prints it) belong to a
// single play; a play with a save after and none before started from a new game's save.
// Prints a line per violation and a count per rule (--json: one JSON object instead).
// Exits 0 without violations, 1 with some, 2 on bad input.
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "state/SaveData.h"
#include "state/SaveDataJson.h"
#include "tools/referee/rules/Referee.h"

namespace {

// Thrown for an unreadable or malformed save or trace and caught once in main, which prints the
// text and exits 2. One bad file ends the whole run, so violations already collected from earlier
// traces are not printed.
struct BadInput {
  std::string what;
};

// Failure leaves by BadInput, so a returned optional is always filled; it has that type to fit
// main's w0 and w1, where empty means no save was given.
std::optional<Wallet> ReadSave(const std::string& path) {
  const auto text = FileIO::ReadText(path);
  if (!text) throw BadInput{path + ": cannot be read"};
  std::string error;
  const auto save = SaveDataJson::Parse(*text, error);
  if (!save) throw BadInput{path + ": " + error};
  return Wallet{save->coins, save->gems};
}

// Feeds one trace to the referee line by line, each line being a JSON object of its own, then
// closes the play with Finish.
void Play(Referee& referee, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw BadInput{path + ": cannot be read"};
  std::string text;
  long line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty()) continue;
    // With exceptions off, a syntax error comes back as a discarded value, tested first below.
    // Each contains() must stay ahead of its [] because [] on a const object requires the key to
    // exist.
    const auto e = nlohmann::json::parse(text, nullptr, false);
    if (e.is_discarded() || !e.is_object() || !e.contains("event") || !e["event"].is_string() ||
        !e.contains("t") || !e["t"].is_number())
      throw BadInput{path + ":" + std::to_string(line) + ": not a trace event"};
    // Only "event" and "t" are checked above; a wrong type in another field shows up as a json
    // exception while Feed reads it.
    try {
      referee.Feed(e, line, text);
    } catch (const nlohmann::json::exception& ex) {
      throw BadInput{path + ":" + std::to_string(line) + ": a field of the wrong type (" + ex.what() + ")"};
    }
  }
  referee.Finish();
}

int Usage() {
  std::fprintf(stderr,
               "usage: referee [--save-before F] [--save-after F] [--json] TRACE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> traces;
  std::string before, after;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--save-before" && hasValue) before = argv[++i];
    else if (a == "--save-after" && hasValue) after = argv[++i];
    else if (a == "--json") json = true;
    else if (a.rfind("--", 0) == 0) {
      // A value flag given as the last argument also lands here, instead of being taken for a
      // trace path.
      std::fprintf(stderr, "referee: unknown flag or missing value: %s\n", a.c_str());
      return 2;
    } else traces.push_back(a);
  }
  if (traces.empty()) return Usage();
  if ((!before.empty() || !after.empty()) && traces.size() != 1) {
    std::fprintf(stderr, "referee: saves belong to one play: give one trace with them\n");
    return 2;
  }

  std::vector<Violation> all;
  std::map<std::string, int> counts;
  // Starting each rule at 0 keeps rules without violations in the JSON counts; the text report
  // skips them.
  for (const auto& r : Referee::Rules()) counts[r] = 0;
  try {
    std::optional<Wallet> w0, w1;
    if (!after.empty()) {
      w1 = ReadSave(after);
      w0 = before.empty() ? Wallet{SaveData{}.coins, SaveData{}.gems} : ReadSave(before);
    } else if (!before.empty()) {
      w0 = ReadSave(before);
    }
    for (const auto& path : traces) {
      // A new referee for each trace, since each file is a separate play.
      Referee referee(w0, w1);
      Play(referee, path);
      for (const auto& v : referee.violations()) {
        all.push_back(v);
        all.back().event = path + ":" + std::to_string(v.line) + " " + v.event;
      }
      for (const auto& [rule, n] : referee.Counts()) counts[rule] += n;
    }
  } catch (const BadInput& bad) {
    std::fprintf(stderr, "referee: %s\n", bad.what.c_str());
    return 2;
  }

  if (json) {
    nlohmann::json out{{"counts", counts}, {"violations", nlohmann::json::array()}};
    for (const auto& v : all)
      out["violations"].push_back({{"rule", v.rule}, {"level", v.level}, {"t", v.t}, {"why", v.why}, {"event", v.event}});
    std::printf("%s\n", out.dump().c_str());
  } else {
    for (const auto& v : all)
      std::printf("%s level=%d t=%.3f: %s: %s\n", v.rule.c_str(), v.level, v.t, v.why.c_str(), v.event.c_str());
    std::printf("referee: %zu violation%s\n", all.size(), all.size() == 1 ? "" : "s");
    for (const auto& [rule, n] : counts)
      if (n) std::printf("  %-20s %d\n", rule.c_str(), n);
  }
  return all.empty() ? 0 : 1;
}
