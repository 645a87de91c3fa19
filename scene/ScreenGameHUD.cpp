// The top of the game screen: the level label with its kind's icon and the run's progress bar
// (screen GameHUD), and the coin and gem counters (screen GameCurrency). The label and the
// counters share the top row right of the menu's Settings button, above the menu's season
// progress line; the run's bar (hidden in the menu) lies where that line is.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "run/GameHUD.h"
#include "scene/HudIcons.h"
#include "scene/RunnerScene.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {

using ui::Top;
using ui::TopLeft;
using ui::TopRight;
constexpr float RowY = -50.f, RowHeight = 80.f;
using ui::Centre;
constexpr float BarWidth = 600.f, BarHeight = 36.f;

// A balance: a plate with the item's icon at its left and the number, bumped by its animator.
Text& Counter(World& w, GameObject& screen, const char* name, float right, HudIcon icon, Animator*& anim) {
  constexpr float width = 215.f;
  GameObject& plate = ui::Box(w, screen, name, TopRight, {width, RowHeight}, {-right - width * 0.5f, RowY},
                              ui::Rgb(0x10233f, 0.75f))
                          .gameObject();
  GameObject& holder = ui::Element(w, plate, "Icon", {0.f, 0.5f}, Vec2(64.f), {38.f, 0.f});
  AddHudIcon(w, holder, icon, 64.f);
  Text& text = ui::Label(w, plate, "Text", Centre, {140.f, 70.f}, {30.f, 0.f}, 46.f, "0");
  anim = &AnimatePart(plate, CounterController);
  return text;
}

}  // namespace

void LayoutGameHUD(World& w, GameObject& hudScreen, GameObject& currencyScreen) {
  GameHUD& hud = hudScreen.AddComponent<GameHUD>();
  GameObject& plate = ui::Box(w, hudScreen, "LevelPlate", TopLeft, {390.f, RowHeight}, {395.f, RowY},
                              ui::Rgb(0x10233f, 0.75f))
                          .gameObject();
  hud.img_level = &ui::Box(w, plate, "Kind", {0.f, 0.5f}, Vec2(64.f), {46.f, 0.f}, Vec4(1.f), "disc");
  hud.text_level = &ui::Label(w, plate, "Text", Centre, {300.f, 76.f}, {36.f, 0.f}, 48.f, "");
  hud.spr_level = {SpriteLook{"coin", Vec4(1.f)}, SpriteLook{"star", ui::Rgb(0xe0443e)},
                   SpriteLook{"ring", ui::Rgb(0x3a8ee6)}, SpriteLook{"disc", ui::Rgb(0x4cd964)}};

  // The track is the bar's picture; the fill stretches from its left edge to the value.
  Image& track = ui::Box(w, hudScreen, "Progress", Top, {BarWidth, BarHeight}, {0.f, -240.f}, ui::Rgb(0x10233f, 0.6f));
  Image& fill = ui::Box(w, track.gameObject(), "Fill", {0.f, 0.f}, Vec2(0.f), Vec2(0.f), ui::Rgb(0x4cd964));
  fill.rect().anchorMax = Vec2(0.f, 1.f);
  fill.rect().pivot = Vec2(0.f, 0.5f);
  Image& runner = ui::Box(w, track.gameObject(), "Runner", {0.f, 0.5f}, Vec2(56.f), Vec2(0.f), ui::Rgb(0xffffff), "disc");
  GameObject& goal = ui::Element(w, track.gameObject(), "Goal", {1.f, 0.5f}, Vec2(64.f), {24.f, 0.f});
  AddHudIcon(w, goal, HudIcon::Star, 64.f);
  Slider& slider = track.gameObject().AddComponent<Slider>();
  slider.interactable = false;
  slider.fillRect = &fill.rect();
  slider.handleRect = &runner.rect();
  hud.slider_progress = &slider;
  hud.img_progress = &track;

  hud.text_coins = &Counter(w, currencyScreen, "Coins", 30.f, HudIcon::Coin, hud.anim_coins);
  hud.text_gems = &Counter(w, currencyScreen, "Gems", 255.f, HudIcon::Gem, hud.anim_gems);
}
