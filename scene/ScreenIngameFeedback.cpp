// The run's feedback screens: the flying icons (IngameCollections) with their slots among the
// IngameHUD's icons, the fire-rush bar (IngameFireRush), the popup word and the tap prompt of the
// first finishes (IngamePerfect) and the start hint with the word for "Go" (Help).
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "run/CollectionLogic.h"
#include "run/CollectionRect.h"
#include "run/FireRushLogic.h"
#include "run/HelpLogic.h"
#include "run/IngameLogic.h"
#include "run/PerfectLogic.h"
#include "run/TapHint.h"
#include "scene/HudIcons.h"
#include "scene/RunnerScene.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {

using ui::Centre;
using ui::Top;
using ui::Bottom;
// Where every flight starts: above the runner, in the middle of the lane.
const Vec2 Home{0.f, 200.f};
// As many as the icons in the Fires row of the IngameHUD, so each slot can have a flyer of its
// own.
constexpr int FireIcons = 5;

// Built like an icon of the IngameHUD rows, a disc with the picture at 0.7 of its size, so that a
// flyer looks like the slot it lands in.
CollectionRect& Flyer(World& w, GameObject& screen, const char* name, HudIcon icon, int type) {
  Image& disc = ui::Box(w, screen, name, Centre, Vec2(HudIconSize), Home, Vec4(1.f), "disc");
  AddHudIcon(w, disc.gameObject(), icon, HudIconSize * 0.7f);
  CollectionRect& r = disc.gameObject().AddComponent<CollectionRect>();
  r.type = type;
  return r;
}

// Keeps the order, so slot i is the transform of icon i. The pointers are borrowed: they hold only
// while the HUD's icons exist, and a null icon is not tolerated.
void TakeSlots(const std::vector<Image*>& icons, std::vector<Transform*>& slots) {
  slots.clear();
  for (Image* i : icons) slots.push_back(&i->gameObject().transform);
}

}  // namespace

// LayoutIngameHUD must have filled the lists in `slots` before this runs; otherwise both target
// lists come out empty and the flyers have nowhere to go.
void LayoutIngameCollections(World& w, GameObject& screen, const IngameLogic& slots) {
  CollectionLogic& logic = screen.AddComponent<CollectionLogic>();
  logic.fire.clear();
  for (int i = 0; i < FireIcons; ++i) {
    const std::string name = "Fire" + std::to_string(i);
    logic.fire.push_back(&Flyer(w, screen, name.c_str(), HudIcon::Fire, 0));
  }
  // There is a single key flyer, against five for fire, though the keys have three slots.
  logic.key = &Flyer(w, screen, "Key", HudIcon::Key, CollectionRect::TypeKey);
  TakeSlots(slots.img_keys, logic.rect_key);
  TakeSlots(slots.img_fire_points, logic.rect_fire);
}

void LayoutIngameFireRush(World& w, GameObject& screen) {
  // Right of the hearts.
  GameObject& bar = ui::Element(w, screen, "Bar", Top, {520.f, 84.f}, {90.f, -330.f});
  GameObject& icon = ui::Element(w, bar, "HudIconSize", {0.f, 0.5f}, Vec2(HudIconSize), {0.f, 0.f});
  AddHudIcon(w, icon, HudIcon::Fire, HudIconSize);
  // Centred 220 in from the bar's right edge and 440 wide, the track ends flush with the bar and
  // leaves 80 units at the left for the icon.
  Image& track = ui::Box(w, bar, "Track", {1.f, 0.5f}, {440.f, 44.f}, {-220.f, 0.f}, ui::Rgb(0x10233f, 0.7f));
  Image& fill = ui::Box(w, track.gameObject(), "Fill", {0.f, 0.f}, Vec2(0.f), Vec2(0.f), ui::Rgb(0xff7a1a));
  // Anchored from corner to corner with no size of its own, the fill covers the whole track until
  // the slider sets it.
  fill.rect().anchorMax = Vec2(1.f);
  Slider& slider = track.gameObject().AddComponent<Slider>();
  // The bar only displays a value; a finger must not drag it.
  slider.interactable = false;
  slider.fillRect = &fill.rect();
  screen.AddComponent<FireRushLogic>();
}

void LayoutIngamePerfect(World& w, GameObject& screen) {
  // Just below the middle: clear of the fire-point row, whose slot lights up as a near miss
  // shows its word, of the icons swelling at their home above the middle, and of the runner.
  Text& word = ui::Label(w, screen, "Word", Centre, {1000.f, 200.f}, {0.f, -100.f}, 110.f, "", ui::Rgb(0xffd23f));
  GameObject& o = word.gameObject();
  AnimatePart(o, WordController);
  PerfectLogic& logic = o.AddComponent<PerfectLogic>();
  logic.text_perfect = &word;
  logic.anim_perfect = o.GetComponent<Animator>();
}

void LayoutTapHint(World& w, GameObject& screen) {
  // Under the popup word's place, where the praise for a good stop will show, and below the
  // runner: a finger's disc beside the word.
  GameObject& prompt =
      ui::Box(w, screen, "TapHint", Centre, {560.f, 170.f}, {0.f, -420.f}, ui::Rgb(0x10233f, 0.7f)).gameObject();
  ui::Box(w, prompt, "Finger", {0.f, 0.5f}, Vec2(110.f), {95.f, 0.f}, ui::Rgb(0xf2a623), "disc");
  TapHint& logic = prompt.AddComponent<TapHint>();
  logic.text_tap = &ui::Label(w, prompt, "Text", {1.f, 0.5f}, {390.f, 160.f}, {-215.f, 0.f}, 110.f, "");
  logic.anim_tap = &AnimatePart(prompt, PanelPartController);
  // The bar swings in slow motion; its prompt pops up in real time.
  logic.anim_tap->unscaledTime = true;
}

void LayoutHelp(World& w, GameObject& screen) {
  HelpLogic& logic = screen.AddComponent<HelpLogic>();
  // Steering: a finger between the two ways it can push the runner, below the runner.
  GameObject& hint =
      ui::Box(w, screen, "Hint", Bottom, {620.f, 150.f}, {0.f, 200.f}, ui::Rgb(0x10233f, 0.6f)).gameObject();
  ui::Label(w, hint, "Left", Centre, {120.f, 140.f}, {-220.f, 0.f}, 110.f, "\xe2\x97\x80", ui::Rgb(0xffffff));
  ui::Label(w, hint, "Right", Centre, {120.f, 140.f}, {220.f, 0.f}, 110.f, "\xe2\x96\xb6", ui::Rgb(0xffffff));
  // The finger reaches 55 units from the middle and the arrows' boxes begin at 160, so 105 units
  // stay clear on each side.
  ui::Box(w, hint, "Finger", Centre, Vec2(110.f), Vec2(0.f), ui::Rgb(0xf2a623), "disc");
  logic.anim_help = &AnimatePart(hint, PanelPartController);
  Text& go = ui::Label(w, screen, "Go", Centre, {900.f, 260.f}, {0.f, 150.f}, 180.f, "", ui::Rgb(0xffffff));
  logic.text_timer = &go;
  // The hint and the word have an animator each, so either can show or hide without the other. The
  // word is empty until its text is set.
  logic.anim_timer = &AnimatePart(go.gameObject(), PanelPartController);
}
