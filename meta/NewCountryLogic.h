// Shows for 2.5 s of game time the arrival in a new country after a season's last level was
// won, then goes on to the rank check.
#pragma once

#include "engine/Component.h"

class Image;

class NewCountryLogic : public Component {
 public:
  static NewCountryLogic* Instance;
  static constexpr float ShowTime = 2.5f;

  Image* img_lvl = nullptr;

  void Awake() override;
  void ShowNewCountry();
  void HideNewLevel();
  // The banners' camera: the menu's offsets at once.
  static void CameraToMenu();

  EZ_OPS(NewCountryLogic, EZ_OP(HideNewLevel))
};
