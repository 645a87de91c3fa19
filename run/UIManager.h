// The registry of every screen, by number. Any Part shows or hides a screen through the static
// operations; they reach the screens through the registered instance, so a fresh world has a
// fresh list.
//
// Contract: the screens stand below the manager's object in the order of `id` (reserved numbers
// included, as empty screens), each a root Canvas carrying a UIAnimation.
#pragma once

#include <array>

#include "engine/Component.h"

class Canvas;
class UIAnimation;

class UIManager : public Component {
 public:
  enum class id {
    MainMenu = 0,
    ProgressLine = 1,
    Play = 2,
    SkinTypes = 3,
    SkinBody = 4,
    SkinBall = 5,
    GameHUD = 6,
    GameCurrency = 7,
    IngameHUD = 8,
    IngameCollections = 9,
    IngameFireRush = 10,
    IngamePerfect = 11,
    IngameStars = 12,
    GameResults = 13,
    BonusGamePreview = 14,
    BonusGameChests = 15,
    RewardGift = 16,
    RewardAnimationHUD = 17,
    Settings = 18,
    Reserved19 = 19,
    Waiting = 20,
    Help = 21,
    NewCountry = 22,
    NewRank = 23,
    Shop = 24,
    Reserved25 = 25,
    Reserved26 = 26,
  };
  static constexpr int Count = 27;
  // The screen object's name for a number ("MainMenu", "Reserved19").
  static const char* Name(id screen);
  static bool IsReserved(id screen);

  static UIManager* Instance;
  std::array<UIAnimation*, Count> uiAnim{};
  std::array<Canvas*, Count> uiScale{};

  void Awake() override;

  static void ShowUI(id uiID, bool prewarmed = false);
  static void HideUI(id uiID, bool prewarmed = false);
  // Match height (1) on tablet-like screens, width (0) otherwise.
  static void SetScreen(bool isTab);
  static UIAnimation* Screen(id uiID);
};
