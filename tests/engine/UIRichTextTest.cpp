// Rich-text labels parsed into runs: icons, sizes, colours and line breaks, and when parsing
// happens at all.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

// 'span':size, [icon]:size, / for a break, #rrggbb after a coloured run; size 0 is omitted.
std::string Describe(std::string_view text, const std::vector<TextRun>& runs) {
  std::string out;
  char buf[32];
  for (const TextRun& r : runs) {
    if (!out.empty()) out += ' ';
    if (r.kind == TextRun::Kind::Text)
      out += "'" + std::string(text.substr(r.start, r.length)) + "'";
    else if (r.kind == TextRun::Kind::Sprite)
      out += "[" + std::to_string(r.sprite) + "]";
    else
      out += "/";
    if (r.size > 0.f) out += ":" + std::to_string(int(r.size));
    if (r.hasColor) {
      std::snprintf(buf, sizeof buf, "#%02x%02x%02x", int(r.color.r * 255.f + 0.5f), int(r.color.g * 255.f + 0.5f),
                    int(r.color.b * 255.f + 0.5f));
      out += buf;
    }
  }
  return out;
}

TEST(UIRichText, ParsesTagsIntoRuns) {
  struct Case {
    const char* text;
    const char* runs;
  } cases[] = {
      {"Play", "'Play'"},
      {"", ""},
      {"120<sprite=0>", "'120' [0]"},
      {"<sprite=2>Free", "[2] 'Free'"},
      {"<size=40>24 / 60<sprite=0>\n<size=55>Rookie", "'24 / 60':40 [0]:40 /:40 'Rookie':55"},
      {"Bonus<size=30> Level 5", "'Bonus' ' Level 5':30"},
      {"a<size=30>b<size=20>c</size>d</size>e", "'a' 'b':30 'c':20 'd':30 'e'"},
      {"one\ntwo\n", "'one' / 'two' /"},
      {"one\\ntwo", "'one' / 'two'"},  // as typed in a translation table
      {"<color=#FF8000>hot</color> cold", "'hot'#ff8000 ' cold'"},
      {"<color=#00FF0080><sprite=1></color>", "[1]#00ff00"},
      {"</size></color>x", "'x'"},  // closing what was never opened changes nothing
      {"<b>bold</b>", "'<b>bold</b>'"},
      {"<size=big>x", "'<size=big>x'"},
      {"<sprite=-1>", "'<sprite=-1>'"},
      {"<color=red>x", "'<color=red>x'"},
      {"1 < 2 <sprite=1", "'1 < 2 <sprite=1'"},
  };
  std::vector<TextRun> runs;
  for (const Case& c : cases) {
    RichText::Parse(c.text, runs);
    EXPECT_EQ(Describe(c.text, runs), c.runs) << c.text;
  }
}

TEST(UIRichText, NestingPastTheLimitIsIgnoredWithAWarning) {
  std::string text;
  for (int i = 0; i < RichText::MaxNesting + 1; ++i) text += "<size=" + std::to_string(10 + i) + ">";
  text += "x</size>y";
  Log::StartCapture();
  std::vector<TextRun> runs;
  RichText::Parse(text, runs);
  Log::StopCapture();
  EXPECT_TRUE(Log::CapturedContains("deeper than 8"));
  // The ninth level was dropped, so x is in the eighth size and y in the seventh.
  EXPECT_EQ(Describe(text, runs), "'x':17 'y':16");
}

TEST(UIRichText, TextParsesOnlyWhenItsValueChanges) {
  World w;
  Text& t = w.CreateObject("Label").AddComponent<Text>();
  t.SetText("5<sprite=0>");
  const uint32_t first = t.revision();
  ASSERT_EQ(t.runs().size(), 2u);
  EXPECT_EQ(t.RunText(t.runs()[0]), "5");
  t.SetText(std::string("5<sprite=0>"));
  EXPECT_EQ(t.revision(), first);
  t.SetText("6<sprite=0>");
  EXPECT_EQ(t.revision(), first + 1);
  EXPECT_EQ(t.RunText(t.runs()[0]), "6");
  // The empty label parses once too, so a renderer sees a revision for it.
  Text& empty = w.CreateObject("Empty").AddComponent<Text>();
  empty.SetText("");
  EXPECT_EQ(empty.revision(), 1u);
  EXPECT_TRUE(empty.runs().empty());
}

TEST(UIRichText, PlainTextShowsTagsAsWritten) {
  World w;
  Text& t = w.CreateObject("Label").AddComponent<Text>();
  t.SetText("<size=40>a\nb");
  t.SetRichText(false);
  EXPECT_EQ(Describe(t.text(), t.runs()), "'<size=40>a' / 'b'");
  t.SetRichText(true);
  EXPECT_EQ(Describe(t.text(), t.runs()), "'a':40 /:40 'b':40");
}

}  // namespace
