// The head-up display at the top of the game screen, in the menu and during a run: the level
// label with the icon of the level's kind, the coin and gem counters (screen GameCurrency)
// with a bump when they change, and the run's progress bar from the start to the finish's z.
// It keeps no state of its own beyond the level number it shows; the menu, the wallet, the
// level loader, the run state and the runner tell it when to refresh.
//
// Counters and the bar change while a run or the results play: they are redrawn into fixed
// buffers, never through built strings.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "presentation/SpriteLook.h"

class Animator;
class Image;
class Slider;
class Text;

class GameHUD : public Component {
 public:
  static GameHUD* Instance;

  // The label's term and icon (index into spr_level) of a level by its index in its season:
  // the chase levels 2, 5 and 8 are bonus, boss and world levels, the others base levels.
  struct LevelKind {
    const char* term;
    int icon;
  };
  static LevelKind KindOf(int seasonLevel);

  Text* text_level = nullptr;
  Animator* anim_coins = nullptr;
  Text* text_coins = nullptr;
  Animator* anim_gems = nullptr;
  Text* text_gems = nullptr;
  Slider* slider_progress = nullptr;
  // The bar's picture, hidden from the level load until the run begins.
  Image* img_progress = nullptr;
  int current_lvl = 0;
  std::string loc_string;
  // 0 bonus, 1 boss, 2 world, 3 base.
  std::array<SpriteLook, 4> spr_level{};
  Image* img_level = nullptr;

  void Awake() override;

  void Show();
  void Hide();
  void ShowCurrency();
  void HideCurrency();
  void UpdateLevel();
  void UpdateCoins();
  void UpdateGems();
  // A value on its way to the balance, while the wallet counts.
  void UpdateCoins(int value);
  void UpdateGems(int value);
  void PrepareProgress(float maxValue);
  void ShowProgress();
  void UpdateProgress();
  int CurrentLvl() const { return current_lvl; }

 private:
  static void ShowCounter(Animator* anim, Text* text, int value);
};
