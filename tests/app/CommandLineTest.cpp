/*
 * Checks how argument lists become a CommandLine or a one-line error, and checks the calendar
 * arithmetic of LocalDate. The command line tests go through the Parse helper and look at either
 * the parsed line or the error text; the calendar test calls LocalDate directly.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

// Taking the vector by value lets each test pass a braced list of arguments.
static ParseResult Parse(std::vector<std::string> a) { return ParseCommandLine(a); }

TEST(CommandLine, AcceptsTheWholeLine) {
  const ParseResult r = Parse({"--headless", "--data-dir", "D", "--seconds", "5", "--seed", "7", "--date",
                               "2026-03-01", "--autoplay", "3", "--ads", "skip", "--lang", "de", "--screenshot",
                               "f.png", "--content-dir", "C", "--trace", "T", "--log-file", "L"});
  // Stops the test here on a failed parse, because the next line dereferences the result.
  ASSERT_TRUE(r.line) << r.error;
  const CommandLine& c = *r.line;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.dataDir, "D");
  EXPECT_EQ(*c.seconds, 5.0);
  EXPECT_EQ(c.seed, 7u);
  EXPECT_EQ(c.date->year, 2026);
  EXPECT_EQ(c.date->month, 3);
  EXPECT_EQ(*c.autoplay, 3);
  EXPECT_EQ(c.ads, AdsMode::Skip);
  EXPECT_EQ(c.lang, "de");
  EXPECT_EQ(c.screenshot, "f.png");
  EXPECT_EQ(c.contentDir, "C");
  EXPECT_EQ(c.trace, "T");
  EXPECT_EQ(c.logFile, "L");
  // A flag that follows directly is not taken as the count, which then reads as 0.
  EXPECT_EQ(*Parse({"--autoplay", "--headless"}).line->autoplay, 0) << "--autoplay without a count";
  EXPECT_EQ(Parse({"--replay", "r.ezr", "--headless", "--trace", "T"}).line->replay, "r.ezr");
}

TEST(CommandLine, TheBotsSkillAndAFixedCourseOfLevelsAndDifficulties) {
  const CommandLine defaults = *Parse({}).line;
  EXPECT_FLOAT_EQ(defaults.botSkill, 0.7f);
  EXPECT_TRUE(defaults.levels.empty());
  EXPECT_TRUE(defaults.difficulties.empty());
  const CommandLine c = *Parse({"--bot-skill", "0.2", "--bot-tour", "--levels", "105-107", "--difficulty", "3,0"}).line;
  EXPECT_FLOAT_EQ(c.botSkill, 0.2f);
  EXPECT_TRUE(c.botTour);
  // A range includes both ends, and 107 is the highest level: 12 seasons of 9 levels, counted from
  // 0.
  EXPECT_EQ(c.levels, (std::vector<int>{105, 106, 107}));
  // The difficulties keep the order in which they were given.
  EXPECT_EQ(c.difficulties, (std::vector<int>{3, 0}));
  EXPECT_EQ(Parse({"--levels", "0"}).line->levels, std::vector<int>{0});
  EXPECT_EQ(Parse({"--difficulty", "2"}).line->difficulties, std::vector<int>{2}) << "one needs no course";
}

TEST(CommandLine, RejectsBadInputNamingTheFlag) {
  const struct {
    std::vector<std::string> args;
    // Text the error must contain. It is usually the offending flag, but several difficulties
    // without levels, as in "0,3", must name --levels as the thing needed.
    std::string mentions;
  } cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--seconds"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "abc"}, "--seconds"},
      {{"--seed", "-3"}, "--seed"},
      {{"--date", "2026-02-30"}, "--date"},
      {{"--date", "2026-3-1"}, "--date"},
      {{"--ads", "maybe"}, "--ads"},
      {{"--autoplay", "x"}, "--autoplay"},
      {{"--screenshot", "shot.jpg"}, "--screenshot"},
      {{"--data-dir", "--headless"}, "--data-dir"},
      {{"--replay"}, "--replay"},
      {{"--replay", "r.ezr", "--autoplay", "2"}, "--replay"},
      {{"--bot-skill", "1.5"}, "--bot-skill"},
      {{"--bot-skill", "-0.1"}, "--bot-skill"},
      {{"--levels", "108"}, "--levels"},
      {{"--levels", "9-3"}, "--levels"},
      {{"--levels", "3-"}, "--levels"},
      {{"--difficulty", "4"}, "--difficulty"},
      {{"--difficulty", "1,,2"}, "--difficulty"},
      {{"--difficulty", "0,3"}, "--levels"},
      {{"--replay", "r.ezr", "--levels", "3"}, "--replay"},
      // A value is quoted escaped and cut, whatever the shell passed.
      {{"--seed", "1\n\x1b[2J"}, "got '1\\n\\x1b[2J'"},
      {{"--date", std::string(100, '9')}, "got '" + std::string(64, '9') + "...'"},
  };
  for (const auto& c : cases) {
    const ParseResult r = Parse(c.args);
    EXPECT_FALSE(r.line) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    // Matters most for the seed holding a line break, which must appear in the message as an
    // escape.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
  }
}

TEST(LocalDate, CalendarArithmetic) {
  // Day 0 is 1 January of year 1.
  EXPECT_EQ(LocalDate::DaysFromCivil(1, 1, 1), 0);
  EXPECT_EQ(LocalDate::DaysFromCivil(1970, 1, 1), 719162);
  // 2000 is a leap year, so 29 February lies between the two dates and they are 2 days apart.
  EXPECT_EQ(LocalDate::DaysFromCivil(2000, 3, 1) - LocalDate::DaysFromCivil(2000, 2, 28), 2);
  // Each day number must survive the trip to a date and back. Day 59 is 1 March of year 1, just
  // past the end of a 28-day February.
  for (int64_t d : {0LL, 59LL, 60LL, 719162LL, 740000LL}) {
    const CivilDate c = LocalDate::CivilFromDays(d);
    EXPECT_EQ(LocalDate::DaysFromCivil(c.year, c.month, c.day), d);
  }
  EXPECT_EQ(LocalDate::DayOfYear(2024, 12, 31), 366);
  // Days count from 1: 31 in January, 28 in February and 1 in March make 60.
  EXPECT_EQ(LocalDate::DayOfYear(2026, 3, 1), 60);
}
