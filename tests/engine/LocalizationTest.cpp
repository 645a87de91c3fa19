/*
 * Checks how a world picks its language, looks up terms and copes with bad tables. The fixture
 * writes a small set of tables into a temporary folder, and each test builds one or more worlds on
 * it, since tables are read and the starting language is chosen while a world is built. LANG is
 * shared by the whole process, so the fixture saves it and puts it back. The tests outside the
 * fixture check the packing of language codes and the tables the game ships with.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

namespace fs = std::filesystem;

// A content root with a few tables, one of them broken in each way a file can be.
class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::StartCapture();
    const char* lang = std::getenv("LANG");
    // Copied into a string because a later setenv may invalidate the pointer. The optional keeps
    // an unset LANG apart from an empty one, so TearDown can restore either.
    if (lang) savedLang_ = lang;
    // The process id keeps test processes running at the same time out of each other's folder.
    root_ = fs::temp_directory_path() / ("ez_i18n_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "i18n");
    Write("en.json", R"({"Continue": "Continue", "Go": "Go!", "rank_0": "Rookie"})");
    // Has no rank_0 and a number for Go, the two ways a single term can be missing from a table
    // that is otherwise good.
    Write("de.json", R"({"Continue": "Weiter", "Go": 5})");
    Write("zh-CN.json", R"({"Continue": "继续"})");
    // The closing brace is missing, so this is not JSON at all; list.json below is valid JSON but
    // not an object.
    Write("broken.json", R"({"Continue": "Weiter")");
    Write("list.json", R"(["Continue"])");
    Write("notes.txt", "not a table");
  }
  void TearDown() override {
    if (savedLang_)
      setenv("LANG", savedLang_->c_str(), 1);
    else
      unsetenv("LANG");
    fs::remove_all(root_);
    Log::StopCapture();
    Log::SetQuiet(false);
  }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement,
  // before a world reads it.
  void Write(const char* name, const char* text) { std::ofstream(root_ / "i18n" / name) << text; }
  // The world is built directly in the caller's variable, without a copy or a move.
  World Make(const std::string& lang) {
    WorldOptions o;
    o.contentDir = root_.string();
    o.lang = lang;
    return World(o);
  }
  fs::path root_;
  std::optional<std::string> savedLang_;
};

TEST_F(LocalizationTest, LookupFallsBackToEnglishThenToTheKey) {
  World world = Make("de");
  const Localization& l = world.localization();
  ASSERT_EQ(l.currentCode(), "de");
  EXPECT_EQ(l.Get("Continue"), "Weiter");
  EXPECT_EQ(l.Get("Go"), "Go!");  // de's "Go" is not text: skipped, English serves
  EXPECT_EQ(l.Get("rank_0"), "Rookie");
  EXPECT_EQ(l.Get("no_such_term"), "no_such_term");
  EXPECT_TRUE(Log::CapturedContains("term 'Go' is not text"));
}

TEST_F(LocalizationTest, MalformedTablesAreWarnedAndSkipped) {
  {
    World world = Make("");
    // The list is sorted and holds just the usable tables; notes.txt is passed over as well.
    EXPECT_EQ(world.localization().codes(), (std::vector<std::string>{"de", "en", "zh-CN"}));
    EXPECT_TRUE(Log::CapturedContains("broken.json is not a table of terms"));
    EXPECT_TRUE(Log::CapturedContains("list.json is not a table of terms"));
  }
  // Asking for a language whose table was skipped is the same as asking for an unknown one: it
  // gives English.
  World asked = Make("broken");
  EXPECT_EQ(asked.localization().currentCode(), "en");
  EXPECT_EQ(asked.localization().Get("Continue"), "Continue");
}

TEST_F(LocalizationTest, StartingLanguageFromOptionsThenSystemThenEnglish) {
  // An empty option means that LANG decides. An option that fits no table gives English without a
  // look at LANG, as the xx case shows. A region with no table falls back to its language: de-AT
  // finds de, and both zh and zh_TW find zh-CN, the one Chinese table. The encoding and anything
  // after an @ in LANG are ignored.
  struct Case {
    const char* option;
    const char* env;  // nullptr: unset
    const char* code;
  };
  const Case cases[] = {
      {"de", "zh_CN.UTF-8", "de"},
      {"de-AT", nullptr, "de"},
      {"xx", "de_DE.UTF-8", "en"},
      {"", "zh_CN.UTF-8", "zh-CN"},
      {"", "de_DE.UTF-8@euro", "de"},
      {"", "fr_FR.UTF-8", "en"},
      {"", "C", "en"},
      {"", nullptr, "en"},
      {"zh-CN", nullptr, "zh-CN"},
      {"", "zh_TW.UTF-8", "zh-CN"},
      {"zh", nullptr, "zh-CN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " / " + (c.env ? c.env : "unset"));
    // LANG has to be in place before the world is built, because the language is chosen then.
    if (c.env)
      setenv("LANG", c.env, 1);
    else
      unsetenv("LANG");
    World world = Make(c.option);
    EXPECT_EQ(world.localization().currentCode(), c.code);
  }
}

TEST_F(LocalizationTest, LanguageChangesAtRunTime) {
  World world = Make("en");
  Localization& l = world.localization();
  // The revision grows when the language changes, so code that keeps a text can tell that it is
  // out of date. A refused change must leave both the language and the revision alone.
  const int before = l.revision();
  EXPECT_TRUE(l.SetLanguage("zh-CN"));
  EXPECT_EQ(l.Get("Continue"), "继续");
  EXPECT_EQ(l.Get("rank_0"), "Rookie");
  EXPECT_GT(l.revision(), before);

  const int now = l.revision();
  EXPECT_FALSE(l.SetLanguage("ko"));
  EXPECT_EQ(l.currentCode(), "zh-CN");
  EXPECT_EQ(l.revision(), now);
  EXPECT_TRUE(Log::CapturedContains("no texts for language 'ko'"));
}

TEST_F(LocalizationTest, AChosenLanguageIsRememberedAndTheOptionOverridesItForOneLaunch) {
  // Without LANG the fallback is English, so a Chinese start can come only from the remembered
  // choice.
  unsetenv("LANG");
  const fs::path data = root_ / "data";
  fs::create_directories(data);
  // Each call stands for a new run of the game on the same data folder. The world is held by
  // pointer so that it can be ended before the next launch.
  auto launch = [&](const std::string& lang) {
    WorldOptions o;
    o.contentDir = root_.string();
    o.dataDir = data.string();
    o.lang = lang;
    return std::make_unique<World>(o);
  };
  {
    auto w = launch("");
    // The short code is resolved first, and the later launches show that the resolved zh-CN is
    // what comes back.
    EXPECT_TRUE(w->localization().SetLanguage("zh"));
    EXPECT_EQ(w->localization().currentCode(), "zh-CN");
    // The choice must be on disk before the next world reads the settings.
    w->settings.Flush();
  }
  EXPECT_EQ(launch("")->localization().currentCode(), "zh-CN");
  {
    auto w = launch("de");
    EXPECT_EQ(w->localization().currentCode(), "de");
    // Flushing here proves the point: if the option had been stored as a choice, the next launch
    // would start in German.
    w->settings.Flush();
  }
  EXPECT_EQ(launch("")->localization().currentCode(), "zh-CN") << "--lang is for one launch";
  // A remembered language whose table went away gives English.
  fs::remove(root_ / "i18n" / "zh-CN.json");
  EXPECT_EQ(launch("")->localization().currentCode(), "en");
}

TEST(LocalizationCode, PacksShortCodesIntoOneStoredInteger) {
  // A code that can be stored packs to a positive number, which leaves 0 to mean that nothing
  // usable is stored. These include the shortest and the longest accepted here, with capitals,
  // digits and a hyphen.
  for (const char* code : {"en", "zh-CN", "pt-BR", "a", "Z9-z"}) {
    const int packed = Localization::PackCode(code);
    EXPECT_GT(packed, 0) << code;
    EXPECT_EQ(Localization::UnpackCode(packed), code);
  }
  // Refused for being empty, for being too long at seven characters, for an underscore and for a
  // space.
  for (const char* code : {"", "zh-Hant", "de_DE", "ja jp"}) EXPECT_EQ(Localization::PackCode(code), 0) << code;
  for (int junk : {0, -5}) EXPECT_EQ(Localization::UnpackCode(junk), "") << junk;
}

TEST_F(LocalizationTest, WithoutAnyTableEveryTermIsItsKey) {
  fs::remove_all(root_ / "i18n");
  World world = Make("de");
  // English stays the current language even with no table for it, so callers always get a code.
  EXPECT_EQ(world.localization().currentCode(), "en");
  EXPECT_EQ(world.localization().Get("Continue"), "Continue");
  EXPECT_TRUE(world.localization().codes().empty());
}

// The shipped tables: every one loads cleanly, offers every language of the settings screen,
// and translates nothing that English lacks (a term only in a translation is a typo).
TEST(LocalizationContent, ShippedTablesAreCompleteAndClean) {
  Log::SetQuiet(true);
  Log::StartCapture();
  World world;
  const Localization& l = world.localization();
  for (const char* code : {"en", "fr", "de", "it", "es", "pt", "ru", "id", "ja", "ko", "zh-CN"})
    EXPECT_TRUE(std::find(l.codes().begin(), l.codes().end(), code) != l.codes().end()) << code;
  // Lines about other things are let through; one that names the table folder means a table had a
  // problem.
  for (const std::string& line : Log::Captured()) EXPECT_EQ(line.find("i18n/"), std::string::npos) << line;

  const auto english = world.resources.Load("i18n/en");
  ASSERT_TRUE(english);
  for (const std::string& code : l.codes()) {
    // The raw table is read here, because Get would hide a gap behind the English text. The check
    // of keys runs one way: a term that is missing from a translation is allowed, as English
    // serves for it.
    const auto table = world.resources.Load("i18n/" + code);
    ASSERT_TRUE(table) << code;
    for (const auto& [key, text] : table->items()) EXPECT_TRUE(english->contains(key)) << code << ": " << key;
    EXPECT_TRUE(table->contains("LanguageName")) << code;
  }
  Log::StopCapture();
  Log::SetQuiet(false);
}

}  // namespace
