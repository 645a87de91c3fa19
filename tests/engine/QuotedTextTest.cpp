// Outside text quoted in messages: one line, bounded, printable ASCII kept as it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/QuotedText.h"
#include "engine/Trace.h"

TEST(QuotedText, EscapesAndCutsEveryKindOfText) {
  // The limit is 64 input bytes. Exactly 64 pass unchanged, while a 65th is replaced by three
  // dots.
  const std::string sixtyFour(64, 'a');
  // The limit counts bytes before escaping: in the last case the newline is byte 64 and is kept
  // whole as two characters, and the second one is cut. Bytes outside ASCII are escaped singly, so
  // one accented letter becomes two escapes. The text with a zero byte needs an explicit length,
  // or it would end there.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"next_season_id", "next_season_id"},
      {"a b~!\"'\\", "a b~!\"'\\"},
      {"next_season_\nid", "next_season_\\nid"},
      {"a\tb\rc", "a\\tb\\rc"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {std::string("nul\0in", 6), "nul\\x00in"},
      {"\x7f\x80\xff", "\\x7f\\x80\\xff"},
      {"caf\xc3\xa9", "caf\\xc3\\xa9"},
      {sixtyFour, sixtyFour},
      {sixtyFour + "b", sixtyFour + "..."},
      {std::string(63, 'a') + "\n\n", std::string(63, 'a') + "\\n..."},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.in), c.out) << c.out;
}

TEST(QuotedText, LongestFormFitsTheFixedBuffer) {
  char buf[QuotedText::MaxLength + 1];
  // Each such byte grows to four characters, so the longest result is 64 * 4 + 3 = 259, with one
  // more place in the buffer for the terminator.
  const std::string worst(1000, '\x01');
  EXPECT_EQ(QuotedText::Write(worst, buf), QuotedText::MaxLength);
  EXPECT_EQ(std::string(buf), Quoted(worst));
  EXPECT_EQ(std::string(buf).substr(0, 8), "\\x01\\x01");
  EXPECT_EQ(std::string(buf).substr(QuotedText::MaxLength - 3), "...");
}

TEST(QuotedText, TraceTextFieldsAreQuotedThenJsonEscaped) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ez_quoted_" + std::to_string(::getpid()))).string();
  {
    // The scope closes the trace before the file is read back.
    Trace trace;
    ASSERT_TRUE(trace.Open(path));
    trace.Begin("screen_shown", 1.0).Str("screen", "Main\n\"Menu\"\x1b").End();
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::filesystem::remove(path);
  ASSERT_EQ(lines.size(), 1u);
  // Parsing undoes only the JSON layer. The newline stays as a backslash and an n, which also
  // keeps the record on one line, and the quote marks come back plain.
  EXPECT_EQ(nlohmann::json::parse(lines[0])["screen"], "Main\\n\"Menu\"\\x1b");
}
