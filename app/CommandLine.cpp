/*
 * Turns the program's arguments into a CommandLine, or into the message that says why it could
 * not, and then into the options a World starts with. ParseCommandLine walks the arguments once,
 * left to right; the first bad one ends the walk, and rules that join two options wait until the
 * walk is over. The small parsers report failure by returning false and may leave their output
 * half written, which does no harm because a failed parse drops the whole CommandLine.
 * ToWorldOptions carries over just the settings the World takes, so levels, bot, trace and replay
 * have to be read from the CommandLine itself.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cstdlib>

#include "engine/QuotedText.h"
#include "state/StaticValues.h"

namespace {
constexpr int LastLevel = StaticValues::LastLevel;
}

// The ranges and the default skill are typed into this text, while the parser checks against
// StaticValues: a change to LastLevel or MaxDifficulty has to be repeated here by hand.
const char* Usage() {
  return "usage: endzone [--headless] [--data-dir DIR] [--seconds S] [--seed N] [--date YYYY-MM-DD]\n"
         "               [--autoplay [N]] [--bot-skill S] [--bot-tour]\n"
         "               [--levels A[-B]] [--difficulty D[,D...]]\n"
         "               [--ads watch|skip|none] [--lang CODE] [--screenshot FILE.png]\n"
         "               [--content-dir DIR] [--trace FILE] [--log-file FILE] [--replay FILE.ezr]\n"
         "               [--record-session] [--help]\n"
         "  --headless      run without a window or sound device on a simulated 60 Hz clock\n"
         "  --data-dir      folder of the save file and stored settings\n"
         "  --seconds       quit (and save) after S seconds\n"
         "  --seed          seed of the random generator\n"
         "  --date          the device's local date as the game sees it\n"
         "  --autoplay      a bot plays; quit after N levels (no N: keep playing)\n"
         "  --bot-skill     the bot's skill, 0 to 1 (default 0.7): its reactions, steering and timing\n"
         "  --bot-tour      the bot also opens the menu's other screens, one before each level\n"
         "  --levels        play levels A to B (0-107) in turn instead of the game's progression\n"
         "  --difficulty    hold the difficulty (0-3); with several, the levels at each in turn\n"
         "  --ads           what a rewarded video does headless: watch, skip or none\n"
         "  --lang          language code of the texts\n"
         "  --screenshot    write a PNG of the last frame before quitting\n"
         "  --content-dir   another content root with the layout of content/\n"
         "  --trace         write the game's events and samples as JSON lines\n"
         "  --log-file      copy the log to a file\n"
         "  --replay        play a recorded level or session back (its seed, date, ads, language and save)\n"
         "  --record-session record the whole session from boot instead of each level, replays/session.ezr\n";
}

// The whole string has to be a number: "1.5x" stops at the x and fails, and "1e999" fails through
// errno. strtod also reads "nan" and "inf", so each caller's range check must turn those away.
static bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on overflow but never clears it, so an old error would otherwise fail a good
  // number.
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end && *end == '\0';
}

static bool ParseUnsigned(const std::string& s, uint64_t& out) {
  // strtoull takes a minus sign and wraps the result, so "-1" would come out as the largest 64-bit
  // value.
  if (s.empty() || s[0] == '-' || s[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(s.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

// "A" or "A-B" within 0..max, as the numbers from A to B.
static bool ParseRange(const std::string& s, int max, std::vector<int>& out) {
  // The search starts at the second character, so a leading dash stays with the number and is
  // refused there. "3-7" splits into "3" and "7"; "5" has no dash and gives the range 5 to 5.
  const size_t dash = s.find('-', 1);
  uint64_t a, b;
  if (!ParseUnsigned(s.substr(0, dash), a)) return false;
  b = a;
  if (dash != std::string::npos && !ParseUnsigned(s.substr(dash + 1), b)) return false;
  // With a no greater than b, one bound covers both ends. It has to come before the loop, which
  // would otherwise run as far as the number typed and overflow the int.
  if (a > b || b > uint64_t(max)) return false;
  out.clear();
  for (uint64_t i = a; i <= b; ++i) out.push_back(int(i));
  return true;
}

// "D" or "D,D,..." each within 0..max.
static bool ParseList(const std::string& s, int max, std::vector<int>& out) {
  // Order and repeats are kept: "2,0,2" gives three entries.
  out.clear();
  size_t from = 0;
  while (true) {
    const size_t comma = s.find(',', from);
    uint64_t d;
    // Without a further comma the count is still huge, so substr runs to the end. A trailing
    // comma, as in "1,", leaves an empty last piece, which ParseUnsigned refuses.
    if (!ParseUnsigned(s.substr(from, comma - from), d) || d > uint64_t(max)) return false;
    out.push_back(int(d));
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasNext = i + 1 < args.size();
    // Takes the next argument as the option's value and steps past it. One that starts with "--"
    // counts as the next option, so "--trace --headless" is an error and not a file name; "-5"
    // does pass, and is left to the number checks.
    auto value = [&](std::string& out) {
      if (!hasNext || args[i + 1].rfind("--", 0) == 0) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still gives an error.
      c.help = true;
    } else if (a == "--data-dir") {
      if (!value(c.dataDir)) return fail("--data-dir needs a folder");
    } else if (a == "--seconds") {
      double s;
      // Written as !(s > 0) so that NaN, which fails every comparison, is refused too; infinity
      // falls to the upper limit.
      if (!value(v) || !ParseDouble(v, s) || !(s > 0) || s > 1e7)
        return fail("--seconds needs a positive number of seconds, got '" + Quoted(v) + "'");
      c.seconds = s;
    } else if (a == "--seed") {
      if (!value(v) || !ParseUnsigned(v, c.seed))
        return fail("--seed needs a non-negative integer, got '" + Quoted(v) + "'");
    } else if (a == "--date") {
      if (!value(v) || !(c.date = LocalDate::Parse(v)))
        return fail("--date needs a calendar date YYYY-MM-DD, got '" + Quoted(v) + "'");
    } else if (a == "--autoplay") {
      // The count may be left out, so value() does not fit here: 0, no limit, stands unless a
      // number follows. Anything else that follows without "--" is an error.
      c.autoplay = 0;
      if (hasNext && args[i + 1].rfind("--", 0) != 0) {
        uint64_t n;
        if (!ParseUnsigned(args[i + 1], n) || n > 100000)
          return fail("--autoplay takes a number of levels, got '" + Quoted(args[i + 1]) + "'");
        c.autoplay = int(n);
        ++i;
      }
    } else if (a == "--bot-skill") {
      double skill;
      if (!value(v) || !ParseDouble(v, skill) || !(skill >= 0.0 && skill <= 1.0))
        return fail("--bot-skill needs a number from 0 to 1, got '" + Quoted(v) + "'");
      c.botSkill = float(skill);
    } else if (a == "--bot-tour") {
      c.botTour = true;
    } else if (a == "--levels") {
      if (!value(v) || !ParseRange(v, LastLevel, c.levels))
        return fail("--levels needs a level or a range A-B within 0-" + std::to_string(LastLevel) + ", got '" +
                    Quoted(v) + "'");
    } else if (a == "--difficulty") {
      // MaxDifficulty is a count, so the highest difficulty is one below it.
      if (!value(v) || !ParseList(v, StaticValues::MaxDifficulty - 1, c.difficulties))
        return fail("--difficulty needs difficulties from 0 to " + std::to_string(StaticValues::MaxDifficulty - 1) +
                    " separated by commas, got '" + Quoted(v) + "'");
    } else if (a == "--ads") {
      if (!value(v)) return fail("--ads needs watch, skip or none");
      if (v == "watch") c.ads = AdsMode::Watch;
      else if (v == "skip") c.ads = AdsMode::Skip;
      else if (v == "none") c.ads = AdsMode::None;
      else return fail("--ads needs watch, skip or none, got '" + Quoted(v) + "'");
    } else if (a == "--lang") {
      if (!value(c.lang) || c.lang.size() > 16) return fail("--lang needs a language code");
    } else if (a == "--screenshot") {
      if (!value(c.screenshot)) return fail("--screenshot needs a file name");
      // Five characters is the shortest name with something before ".png"; testing the length
      // first also keeps size() - 4 from wrapping. The match is case-sensitive.
      if (c.screenshot.size() < 5 || c.screenshot.substr(c.screenshot.size() - 4) != ".png")
        return fail("--screenshot needs a .png file name, got '" + Quoted(c.screenshot) + "'");
    } else if (a == "--content-dir") {
      if (!value(c.contentDir)) return fail("--content-dir needs a folder");
    } else if (a == "--trace") {
      if (!value(c.trace)) return fail("--trace needs a file name");
    } else if (a == "--log-file") {
      if (!value(c.logFile)) return fail("--log-file needs a file name");
    } else if (a == "--record-session") {
      c.recordSession = true;
    } else if (a == "--replay") {
      if (!value(c.replay)) return fail("--replay needs a replay file");
    } else {
      return fail("unknown option '" + Quoted(a) + "' (see --help)");
    }
  }
  // Checked after the loop so that the order of the options makes no difference.
  if (!c.replay.empty() && c.autoplay) return fail("--replay plays recorded input and cannot be combined with --autoplay");
  if (!c.replay.empty() && (!c.levels.empty() || !c.difficulties.empty()))
    return fail("--replay plays the level it recorded and cannot be combined with --levels or --difficulty");
  if (c.difficulties.size() > 1 && c.levels.empty())
    return fail("--difficulty with several difficulties needs --levels");
  return ParseResult{c, {}};
}

// A variable that is set but empty counts as unset. With neither one, the folder is relative to
// the working directory.
std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/endzone";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/endzone";
  return "endzone-data";
}

WorldOptions ToWorldOptions(const CommandLine& c) {
  WorldOptions o;
  o.headless = c.headless;
  o.particles = !c.headless;
  // The environment is looked at just when no folder was given.
  o.dataDir = c.dataDir.empty() ? DefaultDataDir() : c.dataDir;
  o.contentDir = c.contentDir;
  o.seed = c.seed;
  o.date = c.date;
  o.ads = c.ads;
  o.lang = c.lang;
  // Headless, nothing hears the sound and play never reads it back: mixing it would only cost
  // the run its time.
  o.sound = !c.headless;
  return o;
}
