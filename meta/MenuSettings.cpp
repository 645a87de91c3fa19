/*
 * Loads, changes and applies the player's settings, and can lower the graphics quality by itself
 * when the measured frame rate is low. Awake fills GameData and the ghost flag from stored keys,
 * and Start then applies the language. Button handlers change a value, store it and call
 * UpdateSettings, which pushes the whole state to camera, look, haptics, sound and labels. Update
 * measures the frame rate while isCheckFPS is set, and CheckFPS reads the result.
 */
#include "meta/MenuSettings.h"

#include <cstdio>

#include "engine/Browser.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/services/Services.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/MainMenu.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "presentation/LookQuality.h"
#include "run/PerfectLogic.h"
#include "run/UIManager.h"
#include "state/GameData.h"

MenuSettings* MenuSettings::Instance = nullptr;

// Unknown codes fall back to index 0, which is English in the full list but Chinese in the China
// edition. So "ko" gives 9 normally and 0 in that edition.
int MenuSettings::LanguageIndex(std::string_view code, bool china) {
  if (china) return code == "en" ? 1 : 0;
  for (size_t i = 0; i < Languages.size(); ++i)
    if (code == Languages[i]) return int(i);
  return 0;
}

// The reverse of LanguageIndex, with out-of-range indexes caught: 10 gives "zh-CN", while -1 and
// 11 give "en".
const char* MenuSettings::LanguageCode(int index, bool china) {
  if (china) return index == 1 ? "en" : "zh-CN";
  return index >= 1 && index < int(Languages.size()) ? Languages[size_t(index)] : "en";
}

void MenuSettings::Awake() {
  world().RegisterSlot(Instance, this);
  GameData& g = *GameData::data;
  Settings& s = world().settings;
  // A stored choice wins and starts no probe. Without one, an OpenGLES3 device begins at high and
  // is measured; another device is fixed at low, as there is nothing to step down to.
  if (s.HasKey("quality")) {
    g.settings_quality = s.GetInt("quality");
  } else if (world().graphicsDevice() == GraphicsDevice::OpenGLES3) {
    s.SetInt("quality", QualityHigh);
    g.settings_quality = QualityHigh;
    isCheckFPS = true;
  } else {
    s.SetInt("quality", QualityLow);
    g.settings_quality = QualityLow;
  }
  // Missing keys are written with their defaults, vibration off and sound on. When read back, only
  // 1 means on.
  if (!s.HasKey("vibration")) s.SetInt("vibration", 0);
  g.settings_vibration = s.GetInt("vibration") == 1;
  if (!s.HasKey("snd")) s.SetInt("snd", 1);
  g.settings_snd = s.GetInt("snd") == 1;
  // Unlike the keys above, an absent ghost key is left absent until the first flip stores it.
  ghost = !s.HasKey("ghost") || s.GetInt("ghost") == 1;
}

// The language waits for Start: applying it applies every setting, which reaches the camera
// and the sound, registered by then.
void MenuSettings::Start() {
  dropdownValue = LanguageIndex(world().localization().currentCode(), chinaEdition());
  // Set without notifying, so that the language is applied once, by the call below, and not by the
  // list's own change event too.
  if (Dropdown* list = visibleList()) list->SetValueWithoutNotify(dropdownValue);
  UpdateLanguage();
}

void MenuSettings::Update() {
  if (!isCheckFPS) return;
  // Unscaled time keeps slow motion or a pause from distorting the rate. At 60 frames per second
  // about 30 frames fill the half second, giving 30 / 0.5 = 60. The frame that computes the rate
  // is left out of both counters, so the ratio stays right.
  if (m_timeCounter < m_refreshTime) {
    m_timeCounter += world().time.unscaledDeltaTime;
    ++m_frameCounter;
  } else {
    m_lastFramerate = float(m_frameCounter) / m_timeCounter;
    m_frameCounter = 0;
    m_timeCounter = 0.f;
  }
}

bool MenuSettings::chinaEdition() const { return world().services().chinaEdition; }

Dropdown* MenuSettings::visibleList() const {
  return chinaEdition() ? dropdown_language_ch : dropdown_language;
}

void MenuSettings::UpdateLanguage() {
  const Dropdown* list = visibleList();
  // Without a list on screen, the index found at Start is used.
  const int index = list ? list->value() : dropdownValue;
  lang_code = LanguageCode(index, chinaEdition());
  Localization& loc = world().localization();
  const std::string before = loc.currentCode();
  loc.SetLanguage(lang_code);
  // A choice made by the player is kept even if the game stops without quitting.
  if (loc.currentCode() != before) world().settings.Flush();
  if (PerfectLogic::Instance) PerfectLogic::Instance->RefreshPerfectLang();
  // The labels are translated texts, so they have to be set again after the language changes.
  UpdateSettings();
}

void MenuSettings::UpdateSettings() {
  GameData& g = *GameData::data;
  // Only the upper bound is clamped here; negative values stay in GameData and are mapped to high
  // just for drawing, which also keeps the table index below in range.
  if (g.settings_quality > QualityLow) g.settings_quality = QualityLow;
  const bool gles = world().graphicsDevice() == GraphicsDevice::OpenGLES3;
  // Negative stored values draw as high, as any value other than normal or low does.
  const int look = !gles ? QualityLow
                   : g.settings_quality == QualityNormal || g.settings_quality == QualityLow
                       ? g.settings_quality
                       : QualityHigh;
  const QualityLook& q = QualityLooks[size_t(look)];
  if (CameraManager::Instance) CameraManager::Instance->SetDistance(q.viewDistance);
  LookQuality::Apply(world(), look);
  const Localization& loc = world().localization();
  if (text_quality) {
    text_quality->SetText(loc.Get(q.term));
    text_quality->color = colors[size_t(look)];
  }
  ShowSwitch(text_vibration, g.settings_vibration);
  world().haptics().SetActive(g.settings_vibration);
  ShowSwitch(text_snd, g.settings_snd);
  if (AudioManager::Instance) AudioManager::Instance->setSound(g.settings_snd);
  ShowSwitch(text_ghost, ghost);
  // Set without notifying, so that showing the value does not come back as a change through
  // UpdateSens.
  if (slider_sens) slider_sens->SetValueWithoutNotify(g.ControlSensetivity);
  ShowSens();
  ::Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("settings", world().time.time)
        .Int("quality", g.settings_quality)
        .Bool("vibration", g.settings_vibration)
        .Bool("sound", g.settings_snd)
        .Str("snd_label", text_snd ? text_snd->text().c_str() : "")
        .Num("volume", world().audio().masterVolume())
        .Bool("ghost", ghost)
        .Num("sensitivity", g.ControlSensetivity)
        .Str("lang", loc.currentCode().c_str())
        .End();
}

void MenuSettings::ShowSwitch(Text* label, bool on) {
  if (!label) return;
  label->SetText(world().localization().Get(on ? "On" : "Off"));
  label->color = colors[on ? 0 : 1];
}

void MenuSettings::ShowSens() {
  if (!text_sens) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", double(GameData::data->ControlSensetivity));
  text_sens->SetText(buf);
}

// Touches only the value and its label, with none of the storing and reapplying that the buttons
// do. The number is shown with two decimals, 1.5 as "1.50".
void MenuSettings::UpdateSens() {
  if (slider_sens) GameData::data->ControlSensetivity = slider_sens->value();
  ShowSens();
}

// Cycles high, normal, low and back to high (0, 1, 2, 0) on OpenGLES3; other devices stay at low.
void MenuSettings::SelectQuality() {
  TapSound(0);
  GameData& g = *GameData::data;
  if (world().graphicsDevice() == GraphicsDevice::OpenGLES3)
    g.settings_quality = g.settings_quality >= QualityLow ? QualityHigh : g.settings_quality + 1;
  else
    g.settings_quality = QualityLow;
  Store("quality", g.settings_quality);
  UpdateSettings();
}

void MenuSettings::Flip(bool& setting, const char* key) {
  TapSound(0);
  setting = !setting;
  Store(key, setting ? 1 : 0);
  UpdateSettings();
}

void MenuSettings::SelectVibration() {
  GameData& g = *GameData::data;
  Flip(g.settings_vibration, "vibration");
  // Pulsed after Flip, since UpdateSettings has activated the haptics by then; the player feels
  // the switch turn on.
  if (g.settings_vibration) world().haptics().Pulse(HapticPulse::Success);
}

void MenuSettings::SelectSnd() { Flip(GameData::data->settings_snd, "snd"); }

void MenuSettings::SelectGhost() { Flip(ghost, "ghost"); }

void MenuSettings::SelectGDPR() {
  TapSound(0);
  World& w = world();
  // The callback captures the world and not this component, so the world must still exist when the
  // answer arrives.
  w.services().QueryConsentApplicable([&w](bool applies) {
    if (applies)
      w.services().ShowConsentSettings();
    else
      Browser::Open(w, EZ_PRIVACY_URL);
  });
}

void MenuSettings::SelectClose() {
  TapSound(1);
  UIManager::HideUI(UIManager::id::Settings, false);
  if (MainMenu::Instance) MainMenu::Instance->ShowMenuHud();
}

// At a steady 40 frames per second, starting from high, the first check steps to normal, the
// second to low, and the third finds no lower level and ends the probe. Exactly 50 counts as fast
// enough. The rate is 0 until Update has closed its first window, so a check must come later than
// that.
void MenuSettings::CheckFPS() {
  if (!isCheckFPS) return;
  GameData& g = *GameData::data;
  if (m_lastFramerate < SlowFramerate) {
    if (g.settings_quality + 1 <= QualityLow) {
      g.settings_quality += 1;
      Store("quality", g.settings_quality);
      UpdateSettings();
      Invoke("CheckFPS", RecheckDelay);
      return;
    }
    g.settings_quality = QualityLow;
    Store("quality", QualityLow);
  }
  // Also stops the counting in Update.
  isCheckFPS = false;
}

void MenuSettings::Show() { UIManager::ShowUI(UIManager::id::Settings, false); }

void MenuSettings::Store(const char* key, int value) {
  Settings& s = world().settings;
  s.SetInt(key, value);
  s.Flush();
}

void MenuSettings::TapSound(int id) {
  if (AudioManager::Instance) AudioManager::Instance->PlayUI(id);
}
