// The settings: first start per graphics device, the frame-rate probe, the language lists,
// the sensitivity, and every setting changed through its control surviving a restart.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Localization.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/render/Material.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "meta/MenuSettings.h"
#include "presentation/CameraManager.h"
#include "presentation/ShaderManager.h"
#include "presentation/VirtualCamera.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/ControlManager.h"
#include "scene/GameScenes.h"
#include "state/GameData.h"
#include "tests/meta/MenuFixture.h"

using flowtest::ContentCopy;
using flowtest::GameWorldOptions;
using flowtest::LogCapture;
using flowtest::Scratch;
using menutest::MenuWorld;

namespace {
// Control paths are this prefix plus a name such as "Quality". It is a plain char pointer, so
// callers wrap it in a std::string before appending a literal.
constexpr const char* Panel = "UI/Settings/Content/Panel/";

// Without an argument the world chooses its data directory itself. A test can read that choice
// back from gw.dataDir and pass it in here to start a second world on the same saved data.
GameWorldOptions OnWindow(const std::string& dataDir = {}) {
  GameWorldOptions o;
  o.window = true;
  o.dataDir = dataDir;
  return o;
}
}  // namespace

// Covers both outcomes of a start with nothing stored: high quality with the probe armed when
// there is a window, low quality with no probe when there is none.
TEST(SettingsStart, AFirstStartPicksItsQualityByDevice) {
  {
    // The block destroys this world before the headless one is built. Both are read through the
    // same static GameData::data and MenuSettings::Instance, so they must not overlap.
    MenuWorld m(OnWindow());
    EXPECT_EQ(GameData::data->settings_quality, MenuSettings::QualityHigh);
    EXPECT_TRUE(MenuSettings::Instance->isCheckFPS);
    // The fallback of -1 can't be mistaken for a stored value, so 0 proves the choice was written
    // to the settings and not only held in memory. The stored numbers rise as quality falls: 0 is
    // high, 2 is low.
    EXPECT_EQ(m.world().settings.GetInt("quality", -1), 0);
    EXPECT_EQ(MenuSettings::Instance->text_quality->text(), m.world().localization().Get("QualityHigh"));
    // Sound on, vibration off on a first start.
    EXPECT_TRUE(GameData::data->settings_snd);
    EXPECT_FALSE(GameData::data->settings_vibration);
    EXPECT_FALSE(m.world().haptics().active());
  }
  MenuWorld headless;
  EXPECT_EQ(GameData::data->settings_quality, MenuSettings::QualityLow);
  EXPECT_FALSE(MenuSettings::Instance->isCheckFPS);
  EXPECT_EQ(headless.world().settings.GetInt("quality", -1), 2);
  // Without the window's device the quality button always leaves it at low.
  ASSERT_TRUE(headless.Press("UI/MainMenu/Content/Settings"));
  ASSERT_TRUE(headless.Press(std::string(Panel) + "Quality"));
  EXPECT_EQ(GameData::data->settings_quality, MenuSettings::QualityLow);
}

// A number past the last quality is taken as low, in the value, in the label and in where the
// button goes next.
TEST(SettingsStart, AStoredQualityAboveLowActsAsLow) {
  const std::string data = Scratch("data").string();
  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // world below reads it.
  std::ofstream(data + "/settings.txt") << "quality 5\n";
  MenuWorld m(OnWindow(data));
  EXPECT_EQ(GameData::data->settings_quality, MenuSettings::QualityLow);
  EXPECT_FALSE(MenuSettings::Instance->isCheckFPS) << "a stored quality arms no probe";
  EXPECT_EQ(MenuSettings::Instance->text_quality->text(), m.world().localization().Get("QualityLow"));
  // The wrap goes on from low.
  ASSERT_TRUE(m.Press("UI/MainMenu/Content/Settings"));
  ASSERT_TRUE(m.Press(std::string(Panel) + "Quality"));
  // One press moves from low back round to high, which shows the 5 was replaced by low before the
  // button counted on from it.
  EXPECT_EQ(GameData::data->settings_quality, MenuSettings::QualityHigh);
}

// Runs the probe once with frames too slow for it and once with frames that satisfy it. At 30
// frames a second quality falls high, normal, low; at 60 it stays high.
TEST(SettingsProbe, ASlowFirstRunStepsToNormalThenLowTwoAndAHalfSecondsApart) {
  const struct {
    float frame;
    int finalQuality;
  } cases[] = {{1.f / 30.f, MenuSettings::QualityLow}, {1.f / 60.f, MenuSettings::QualityHigh}};
  for (const auto& c : cases) {
    // Each case needs a world with empty settings, because a stored quality would leave the probe
    // unarmed.
    MenuWorld m(OnWindow());
    ASSERT_TRUE(m.Press("UI/Play/Content/PlayButton"));
    World& w = m.world();
    // Times are measured from the press of Play, so whatever time passed in the menu before it
    // doesn't shift the expected 3 seconds.
    const double play = w.time.time;
    // -1 means not seen yet. The checks against it in the loop keep the first moment a quality
    // appears and ignore the later frames that still show it.
    double normalAt = -1, lowAt = -1;
    // Checks at 3, 5.5 and 8 s: the third finds low already reached and ends the probe.
    while (w.time.time - play < 8.5) {
      w.Frame(c.frame);
      const int q = GameData::data->settings_quality;
      if (q == MenuSettings::QualityNormal && normalAt < 0) normalAt = w.time.time - play;
      if (q == MenuSettings::QualityLow && lowAt < 0) lowAt = w.time.time - play;
    }
    EXPECT_EQ(GameData::data->settings_quality, c.finalQuality) << c.frame;
    EXPECT_FALSE(MenuSettings::Instance->isCheckFPS) << "the probe ends either way";
    // The result is stored as well, so the next start finds a quality and doesn't probe again.
    EXPECT_EQ(w.settings.GetInt("quality", -1), c.finalQuality);
    if (c.finalQuality == MenuSettings::QualityLow) {
      // The tolerance of 0.1 s is three frames of 1/30 s, room for the check to land on the first
      // frame after its due time.
      EXPECT_NEAR(normalAt, 3.0, 0.1);
      EXPECT_NEAR(lowAt - normalAt, 2.5, 0.1);
    }
  }
}

// The china flag selects one of two lists, so the same index can mean different languages: 0 is
// "en" without it and "zh-CN" with it.
TEST(SettingsLanguage, ListsMapCodesToIndicesAndBack) {
  // A code missing from the chosen list gives index 0. "nl" is in neither row's list here, and
  // "fr" is index 1 without the flag but falls to 0 with it.
  const struct {
    const char* code;
    bool china;
    int index;
  } starts[] = {{"en", false, 0}, {"fr", false, 1}, {"ja", false, 8},   {"zh-CN", false, 10},
                {"nl", false, 0}, {"en", true, 1},  {"zh-CN", true, 0}, {"fr", true, 0}};
  for (const auto& c : starts)
    EXPECT_EQ(MenuSettings::LanguageIndex(c.code, c.china), c.index) << c.code << c.china;
  // Indices outside the list give its first entry: 11 and -1 become "en", and 4 becomes "zh-CN" in
  // the shorter list.
  const struct {
    int index;
    bool china;
    const char* code;
  } applies[] = {{0, false, "en"}, {9, false, "ko"},   {11, false, "en"}, {-1, false, "en"},
                 {1, true, "en"},  {0, true, "zh-CN"}, {4, true, "zh-CN"}};
  for (const auto& c : applies)
    EXPECT_STREQ(MenuSettings::LanguageCode(c.index, c.china), c.code) << c.index << c.china;
}

// The language asked for has a table of its own but no place in the menu's list, so the menu and
// the localization must agree on "en" and not show one language while using another.
TEST(SettingsLanguage, ACodeOutsideTheListStartsOnItsFirstEntry) {
  LogCapture log;
  const auto content = ContentCopy();
  // Written into a copy of the content, so the extra table doesn't reach the other tests.
  std::ofstream(content / "i18n" / "nl.json") << R"({"Off": "Uit"})";
  GameWorldOptions o;
  o.contentDir = content.string();
  o.lang = "nl";
  MenuWorld m(o);
  EXPECT_EQ(MenuSettings::Instance->dropdownValue, 0);
  EXPECT_EQ(MenuSettings::Instance->lang_code, "en");
  EXPECT_EQ(m.world().localization().currentCode(), "en");
}

TEST(SettingsSensitivity, TheSliderShowsTwoDecimalsAndScalesTheSteering) {
  MenuWorld m;
  MenuSettings& s = *MenuSettings::Instance;
  EXPECT_EQ(s.text_sens->text(), "1.00");
  ASSERT_TRUE(m.Press("UI/MainMenu/Content/Settings"));
  // 0.5 is exact in binary, which is why the stored value can be compared for equality below.
  ASSERT_TRUE(m.world().ui().SetSliderValue(std::string(Panel) + "Sensitivity", 0.5f));
  EXPECT_EQ(s.text_sens->text(), "0.50");
  EXPECT_EQ(GameData::data->ControlSensetivity, 0.5f);
  ASSERT_TRUE(m.Press("UI/Settings/Content/Close"));
  ASSERT_TRUE(m.Press("UI/Play/Content/PlayButton"));
  // Checked after Play is pressed: the slider's value is a factor on sens_init, so 0.5 halves the
  // steering and 1.00 leaves it as it is.
  EXPECT_FLOAT_EQ(ControlManager::sens, ControlManager::sens_init * 0.5f);
}

// The first world changes each setting through its control and quits; the second opens the same
// directory and must show the values both in the data and in the systems they drive.
TEST(SettingsRestart, EverySettingChangedOnTheScreenIsAppliedAgainAfterARestart) {
  // Declared outside the block because the path has to outlive the first world.
  std::string dataDir;
  {
    MenuWorld m(OnWindow());
    dataDir = m.gw.dataDir;
    ASSERT_TRUE(m.Press("UI/MainMenu/Content/Settings"));
    ASSERT_TRUE(UIManager::Screen(UIManager::id::Settings)->shown());
    const std::string p = Panel;
    // Counted beforehand so that only the pulse caused by the vibration button is measured.
    const int64_t pulses = m.world().haptics().count(HapticPulse::Success);
    // From the first-start values, one press each takes quality from high to normal, vibration to
    // on, and sound and ghost to off.
    ASSERT_TRUE(m.Press(p + "Quality"));
    ASSERT_TRUE(m.Press(p + "Vibration"));
    EXPECT_EQ(m.world().haptics().count(HapticPulse::Success), pulses + 1)
        << "switching vibration on confirms it";
    ASSERT_TRUE(m.Press(p + "Sound"));
    ASSERT_TRUE(m.Press(p + "Ghost"));
    ASSERT_TRUE(m.world().ui().SetSliderValue(p + "Sensitivity", 0.5f));
    // Option 2 is German without the china flag, and the same number must come back as
    // dropdownValue after the restart.
    ASSERT_TRUE(m.world().ui().SelectOption(p + "Language", 2));
    EXPECT_EQ(m.world().localization().currentCode(), "de");
    EXPECT_EQ(MenuSettings::Instance->text_snd->text(), "Aus") << "labels follow the new language";
    ASSERT_TRUE(m.Press("UI/Settings/Content/Close"));
    // Quits while the world still exists; the end of the block then destroys it, before the second
    // one is built on its directory.
    QuitGame(m.world());
  }
  MenuWorld m(OnWindow(dataDir));
  const GameData& g = *GameData::data;
  MenuSettings& s = *MenuSettings::Instance;
  EXPECT_EQ(g.settings_quality, MenuSettings::QualityNormal);
  EXPECT_FALSE(s.isCheckFPS) << "the probe runs in the first launch only";
  EXPECT_TRUE(g.settings_vibration);
  EXPECT_TRUE(m.world().haptics().active());
  EXPECT_FALSE(g.settings_snd);
  // The stored switch has to reach the audio system too: sound off means a master volume of 0.
  EXPECT_EQ(m.world().audio().masterVolume(), 0.f);
  EXPECT_FALSE(s.ghost);
  EXPECT_EQ(g.ControlSensetivity, 0.5f);
  EXPECT_EQ(m.world().localization().currentCode(), "de");
  EXPECT_EQ(s.dropdownValue, 2);
  EXPECT_EQ(s.text_snd->text(), "Aus");
  EXPECT_EQ(s.text_vibration->text(), "An");
  EXPECT_EQ(s.text_ghost->text(), "Aus");
  EXPECT_EQ(s.text_sens->text(), "0.50");
  EXPECT_EQ(s.text_quality->text(), m.world().localization().Get("QualityNormal"));
  EXPECT_EQ(CameraManager::Instance->cam_game->lens.farClipPlane, 200.f) << "normal quality's view distance";
  // With an empty list the loop below would check nothing and still pass.
  ASSERT_FALSE(ShaderManager::Instance->materials.empty());
  for (const auto& mat : ShaderManager::Instance->materials) EXPECT_EQ(mat->GetInt("_FogEnd"), 200) << "normal quality's fog";
  // colors[1] marks a switch that is off, colors[0] one that is on.
  EXPECT_EQ(s.text_snd->color, s.colors[1]);
  EXPECT_EQ(s.text_vibration->color, s.colors[0]);
}
