// The player's settings and the settings screen: graphics quality, vibration, sound, the ghost
// runner, steering sensitivity, the interface language and the privacy button. Settings are
// read once on initialisation, applied at every UpdateSettings (the menu's ShowDone and every
// change) and stored at once when a button changes one.
//
// On the window's first start without a stored quality, a frame-rate probe counts frames;
// CheckFPS, scheduled by the menu 3 s after Play, steps the quality down while the game runs
// below 50 frames per second, 2.5 s apart; the probe ends at the first check that sees enough
// frames or finds low already reached.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

class Dropdown;
class Slider;
class Text;

class MenuSettings : public Component {
 public:
  static MenuSettings* Instance;

  static constexpr int QualityHigh = 0, QualityNormal = 1, QualityLow = 2;
  static constexpr float SlowFramerate = 50.f;
  static constexpr float RecheckDelay = 2.5f;
  // Index -> language code of the two lists.
  static constexpr std::array<const char*, 11> Languages = {"en", "fr", "de", "it", "es",   "pt",
                                                            "ru", "id", "ja", "ko", "zh-CN"};
  static constexpr std::array<const char*, 2> LanguagesChina = {"zh-CN", "en"};
  // What a quality level means here on the window's device (every other device draws as low):
  // its label and the camera's view distance. Fog, shadows and effects follow the quality in
  // the environment look.
  struct QualityLook {
    const char* term;
    float viewDistance;
  };
  static constexpr std::array<QualityLook, 3> QualityLooks = {
      {{"QualityHigh", 225.f}, {"QualityNormal", 200.f}, {"QualityLow", 150.f}}};

  // The list index a code selects at start, and the code an index applies.
  static int LanguageIndex(std::string_view code, bool china);
  static const char* LanguageCode(int index, bool china);

  Text* text_quality = nullptr;
  Text* text_vibration = nullptr;
  Text* text_snd = nullptr;
  Text* text_ghost = nullptr;
  Text* text_sens = nullptr;
  Slider* slider_sens = nullptr;
  // [0] quality high and "On", [1] quality normal and "Off", [2] quality low.
  std::array<Vec4, 3> colors{Vec4(1.f), Vec4(1.f), Vec4(1.f)};
  Dropdown* dropdown_language = nullptr;
  Dropdown* dropdown_language_ch = nullptr;
  int dropdownValue = 0;
  std::string lang_code;
  // The ghost runner of replays: stored-settings key "ghost", absent = on.
  bool ghost = true;

  bool isCheckFPS = false;
  int m_frameCounter = 0;
  float m_timeCounter = 0.f;
  float m_lastFramerate = 0.f;
  float m_refreshTime = 0.5f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void UpdateSettings();
  void UpdateLanguage();
  void UpdateSens();
  void SelectQuality();
  void SelectVibration();
  void SelectSnd();
  void SelectGhost();
  void SelectGDPR();
  void SelectClose();
  void CheckFPS();
  void Show();

  EZ_OPS(MenuSettings, EZ_OP(UpdateLanguage), EZ_OP(UpdateSens), EZ_OP(SelectQuality), EZ_OP(SelectVibration),
         EZ_OP(SelectSnd), EZ_OP(SelectGhost), EZ_OP(SelectGDPR), EZ_OP(SelectClose), EZ_OP(CheckFPS))

 private:
  bool chinaEdition() const;
  Dropdown* visibleList() const;
  void Store(const char* key, int value);
  // A switch: tap sound, flipped, stored at once, everything applied.
  void Flip(bool& setting, const char* key);
  void ShowSwitch(Text* label, bool on);
  void ShowSens();
  void TapSound(int id);
};
