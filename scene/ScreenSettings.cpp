// The settings screen: a panel of rows, each a title on the left and its control on the right
// (the language list, then the quality, vibration, sound and ghost switches, the sensitivity
// slider with its value), the privacy button and the close button "Content/Close".
#include <span>
#include <string>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/LocalizationTerm.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "level/ChineseVisibility.h"
#include "meta/MenuSettings.h"
#include "scene/GameSceneParts.h"
#include "scene/UIKit.h"

namespace {

using ui::Centre;
// Centres of the two columns, measured from the middle of the panel. A title 440 wide spans -440
// to 0 and a control 380 wide spans 40 to 420, so they stay apart and inside the panel's half
// width of 490.
constexpr float RowTitleX = -220.f, ControlX = 230.f;
constexpr Vec2 ControlSize{380.f, 120.f};

// The label is created empty because the bound term supplies its text.
Text& TermLabel(World& w, GameObject& parent, const char* name, Vec2 size, Vec2 at, float fontSize,
                const char* term) {
  Text& t = ui::Label(w, parent, name, Centre, size, at, fontSize, "");
  LocalizationTerm::Bind(t, term);
  return t;
}

// The result is dereferenced unchecked, so the button must already have a text child. Press makes
// one only for non-empty text, which is why the callers here pass a single space.
Text& ButtonLabel(Button& b) { return *b.gameObject().GetComponentInChildren<Text>(); }

void RowTitle(World& w, GameObject& panel, const char* term, float y) {
  // The suffix keeps the title's object name apart from its control's: "QualityTitle" beside
  // "Quality" in the same panel.
  const std::string name = std::string(term) + "Title";
  Text& t = TermLabel(w, panel, name.c_str(), {440.f, 110.f}, {RowTitleX, y}, 56.f, term);
  t.alignment = TextAlign::MiddleLeft;
}

// A switch row: the title and a button whose label the settings write.
Text& SwitchRow(World& w, GameObject& panel, const char* name, const char* term, float y, MenuSettings& s,
                const char* op) {
  RowTitle(w, panel, term, y);
  // The op string names the MenuSettings operation that a press runs, so it has to change together
  // with that method.
  Button& b = ui::Press(w, panel, name, Centre, ControlSize, {ControlX, y}, ui::Rgb(0x2b4a7a), " ", s, op);
  return ButtonLabel(b);
}

// Builds one edition's list. The china flag picks both the language codes and the
// ChineseVisibility setting, so the two always agree.
Dropdown& LanguageList(World& w, GameObject& panel, const char* name, float y, bool china, MenuSettings& s) {
  GameObject& o = ui::Element(w, panel, name, Centre, ControlSize, {ControlX, y});
  o.AddComponent<Image>().color = ui::Rgb(0x2b4a7a);
  o.AddComponent<ChineseVisibility>().shouldBeShown = china;
  Dropdown& d = o.AddComponent<Dropdown>();
  const Localization& loc = w.localization();
  using Codes = std::span<const char* const>;
  // The spans give both arrays one type, which the conditional needs even when their lengths
  // differ.
  const Codes codes = china ? Codes(MenuSettings::LanguagesChina) : Codes(MenuSettings::Languages);
  // Each name is looked up under its own code, not the current language. The options keep the
  // order of the codes, so an option's index is also the index of its code.
  for (const char* code : codes) d.options.emplace_back(loc.GetIn(code, "LanguageName"));
  d.itemHeight = 88.f;
  d.captionText = &ui::Label(w, o, "Caption", Centre, ControlSize, Vec2(0.f), 48.f, "");
  d.captionText->rect().Stretch();
  // Has to follow the options and the caption, since it shows an entry of the one in the other.
  d.RefreshShownValue();
  // Attached after the refresh, so nothing done while building the list can reach UpdateLanguage.
  d.onValueChanged.AddListener(s, "UpdateLanguage");
  return d;
}

}  // namespace

void LayoutSettings(World& w, GameObject& screen, MenuSettings& s) {
  // The panel catches presses, so the menu's 3D view behind it takes none.
  Image& panel = ui::Box(w, screen, "Panel", Centre, {980.f, 1600.f}, {0.f, 0.f}, ui::Rgb(0x10233f, 0.94f));
  // Box turns raycastTarget off, so it is switched on again here.
  panel.raycastTarget = true;
  GameObject& p = panel.gameObject();
  ui::Icon(w, p, "TitleIcon", Centre, {110.f, 110.f}, {-330.f, 690.f}, ui::IconKind::Settings);
  TermLabel(w, p, "Title", {860.f, 150.f}, {0.f, 690.f}, 84.f, "Settings");
  s.colors = {ui::Rgb(0x4cd964), ui::Rgb(0xff9f43), ui::Rgb(0xe0443e)};

  RowTitle(w, p, "Language", 520.f);
  // Both lists sit at the same spot under one shared title, and ChineseVisibility decides between
  // them. The settings keep a pointer to each.
  s.dropdown_language = &LanguageList(w, p, "Language", 520.f, false, s);
  s.dropdown_language_ch = &LanguageList(w, p, "LanguageChina", 520.f, true, s);

  // Rows step down by 160 from the language row at 520: 360, 200, 40, -120, then sensitivity at
  // -280. With controls 120 high this leaves 40 between rows.
  s.text_quality = &SwitchRow(w, p, "Quality", "Quality", 360.f, s, "SelectQuality");
  s.text_vibration = &SwitchRow(w, p, "Vibration", "Vibration", 200.f, s, "SelectVibration");
  s.text_snd = &SwitchRow(w, p, "Sound", "Sound", 40.f, s, "SelectSnd");
  s.text_ghost = &SwitchRow(w, p, "Ghost", "Ghost", -120.f, s, "SelectGhost");

  RowTitle(w, p, "Sensitivity", -280.f);
  // The value takes the control column, and the slider gets a line of its own 110 lower.
  s.text_sens = &ui::Label(w, p, "SensitivityValue", Centre, ControlSize, {ControlX, -280.f}, 56.f, "");
  GameObject& track =
      ui::Box(w, p, "Sensitivity", Centre, {800.f, 56.f}, {0.f, -390.f}, ui::Rgb(0xffffff, 0.25f))
          .gameObject();
  // The track is a Box too, so it must be made a press target for the slider to be dragged.
  track.GetComponent<Image>()->raycastTarget = true;
  Slider& slider = track.AddComponent<Slider>();
  slider.minValue = 0.25f;
  slider.maxValue = 2.f;
  Image& fill = ui::Box(w, track, "Fill", Centre, Vec2(0.f), Vec2(0.f), ui::Rgb(0x4cd964));
  slider.fillRect = &fill.rect();
  // With both anchors at x 0 and no size of its own, the fill starts as a strip of zero width on
  // the track's left edge, over its full height.
  slider.fillRect->anchorMin = Vec2(0.f);
  slider.fillRect->anchorMax = Vec2(0.f, 1.f);
  // At 96 high on a track of 56, the handle stands out 20 above and below.
  Image& handle = ui::Box(w, track, "Handle", Centre, {56.f, 96.f}, Vec2(0.f), ui::Rgb(0xffffff), "disc");
  slider.handleRect = &handle.rect();
  slider.onValueChanged.AddListener(s, "UpdateSens");
  s.slider_sens = &slider;

  Button& privacy = ui::Press(w, p, "Privacy", Centre, {600.f, 120.f}, {0.f, -540.f}, ui::Rgb(0x5a6270), " ",
                              s, "SelectGDPR");
  LocalizationTerm::Bind(ButtonLabel(privacy), "Privacy");

  // A child of the screen and not of the panel, which gives it the path "Content/Close". It spans
  // -780 to -620, 20 below the privacy button and 20 above the panel's lower edge.
  Button& close = ui::IconPress(w, screen, "Close", Centre, {520.f, 160.f}, {0.f, -700.f}, ui::Rgb(0xe0443e),
                                ui::IconKind::Close, " ", s, "SelectClose");
  LocalizationTerm::Bind(ButtonLabel(close), "Close");
}
