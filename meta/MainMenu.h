// The hub between runs. Show prepares the next level (season events, day counter, season and
// level loading); when loading completes (the level flow's LevelReady) the menu hides the
// waiting screen and runs the new-country or new-rank screen, which end in ShowDone, revealing
// the menu. Screens on top of the menu come back
// through ShowMenuHud.
#pragma once

#include <string>

#include "engine/Component.h"

class Text;

class MainMenu : public Component {
 public:
  static MainMenu* Instance;
  // Halloween runs on days 283..309 of the year, Christmas from day 341 to day 9.
  static bool InHalloweenWindow(int dayOfYear) { return dayOfYear >= 283 && dayOfYear <= 309; }
  static bool InChristmasWindow(int dayOfYear) { return dayOfYear > 340 || dayOfYear < 10; }
  // A season event inside its window is on for a draw in [0, 100] of at most 60.
  static bool EventDrawKeeps(float draw) { return !(draw > 60.f); }
  // The ball skin given once per installation on the first menu visit inside the window.
  static constexpr int HalloweenBallSkin = 21;

  bool blockStart = false;
  Text* text_rank = nullptr;
  std::string loc_string;  // term of the current rank's name

  void Awake() override;

  void Show();
  void ShowDone();
  void ShowMenuHud();
  void Hide();
  void RefreshRankUI();
  void CheckHalloween();
  void CheckChristmas();

  void SelectPlay();
  void SelectSettings();
  void SelectShop();
  void SelectSkins();
  // Scheduled 3 s after Play: one step of the settings' frame-rate probe.
  void CheckFPS();

  // The application is quitting: the game state is saved.
  void OnApplicationQuit();

  EZ_OPS(MainMenu, EZ_OP(SelectPlay), EZ_OP(SelectSettings), EZ_OP(SelectShop), EZ_OP(SelectSkins), EZ_OP(CheckFPS))

 private:
  void Save();
  void TapSound();
};
