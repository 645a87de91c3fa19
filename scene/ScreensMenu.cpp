// The menu's screens: MainMenu (rank label and the Settings, Shop and Skins buttons), Play and
// the season's ProgressLine.
#include <string>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/LocalizationTerm.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/MainMenu.h"
#include "meta/ProgressLogic.h"
#include "scene/GameSceneParts.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {
using ui::Top;
using ui::TopLeft;
using ui::TopRight;
using ui::Bottom;
using ui::BottomLeft;
// The placing below counts on nine: marker 4 is the middle one, at x 0.
constexpr int Markers = 9;

// The button's label follows a language chosen on the settings screen.
void Follow(Button& button, const char* term) {
  // Needs a label child, which IconPress makes only for non-empty text. That is why the callers
  // pass the looked-up text first and bind the term afterwards.
  LocalizationTerm::Bind(*button.gameObject().GetComponentInChildren<Text>(), term);
}
}  // namespace

void LayoutMainMenu(World& w, GameObject& screen, MainMenu& menu) {
  ui::Box(w, screen, "RankPlate", Top, {560.f, 170.f}, {0.f, -420.f}, ui::Rgb(0x10233f, 0.75f));
  Text& rank = ui::Label(w, screen, "Rank", Top, {540.f, 160.f}, {0.f, -420.f}, 40.f, "");
  // The label's sprite counts stars: the rank's icon.
  rank.sprites[0] = {"star", ui::IconColor(ui::IconKind::Star)};
  menu.text_rank = &rank;
  const Localization& loc = w.localization();
  Follow(ui::IconPress(w, screen, "Settings", TopLeft, {150.f, 150.f}, {110.f, -120.f}, ui::Rgb(0x2b4a7a),
                       ui::IconKind::Settings, loc.Get("Settings"), menu, "SelectSettings"),
         "Settings");
  Follow(ui::IconPress(w, screen, "Shop", TopRight, {150.f, 150.f}, {-110.f, -360.f}, ui::Rgb(0x2f8f4e),
                       ui::IconKind::Shop, loc.Get("Shop"), menu, "SelectShop"),
         "Shop");
  Follow(ui::IconPress(w, screen, "Skins", BottomLeft, {200.f, 200.f}, {150.f, 520.f}, ui::Rgb(0x8a4fbf),
                       ui::IconKind::Skins, loc.Get("Skins"), menu, "SelectSkins"),
         "Skins");
}

void LayoutPlay(World& w, GameObject& screen, MainMenu& menu) {
  // 560 is more than 1.6 times 200, so the icon goes to the left of the label.
  Follow(ui::IconPress(w, screen, "PlayButton", Bottom, {560.f, 200.f}, {0.f, 300.f}, ui::Rgb(0xf2a623),
                       ui::IconKind::Play, w.localization().Get("Go"), menu, "SelectPlay"),
         "Go");
}

// Fills the progress logic's lists by appending, so they must be empty beforehand and this must
// run once per logic.
void LayoutProgressLine(World& w, GameObject& screen, ProgressLogic& p) {
  // Below the Settings button, so the flags leave its label readable.
  GameObject& line = ui::Element(w, screen, "Line", Top, {960.f, 200.f}, {0.f, -240.f});
  // A second line object at the same place, switched off at the start; the logic gets both as a
  // pair.
  GameObject& alt = ui::Element(w, screen, "LineAlt", Top, {960.f, 200.f}, {0.f, -240.f});
  alt.SetActive(false);
  p.obj_progress = {&line, &alt};
  ui::Box(w, line, "Track", Vec2(0.5f), {720.f, 12.f}, {0.f, 0.f}, ui::Rgb(0xffffff, 0.5f));

  // The order matters: markers are created with the colour of entry 2, the grey one.
  p.spr_progress = {SpriteLook{"disc", ui::Rgb(0x4cd964)}, SpriteLook{"disc", ui::Rgb(0xffd23f)},
                    SpriteLook{"disc", ui::Rgb(0x8e8e93)}};
  // The chase levels wear a star, the season's last one a red one; a passed one a check.
  p.spr_icons = {SpriteLook{"star", ui::Rgb(0xff7a3d)}, SpriteLook{"star", ui::Rgb(0xff7a3d)},
                 SpriteLook{"star", ui::Rgb(0xe0443e)}, SpriteLook{"check", ui::Rgb(0x4cd964)}};
  // Nine markers at this spacing run from -360 to 360, exactly the length of the 720 wide track.
  constexpr float spacing = 90.f;
  for (int i = 0; i < Markers; ++i) {
    const float x = (float(i) - 4.f) * spacing;
    const std::string name = "Marker" + std::to_string(i);
    Image& img =
        ui::Box(w, line, name.c_str(), Vec2(0.5f), {56.f, 56.f}, {x, 0.f}, p.spr_progress[2].color, "disc");
    Animator& a = img.gameObject().AddComponent<Animator>();
    a.SetController(ProgressMarkerController);
    // Each animator poses its own marker, so one can move without the rest.
    a.rig = &img.gameObject().transform;
    p.anim_progress.push_back(&a);
    // The special levels: the third, sixth and ninth of the season.
    if (i == 2 || i == 5 || i == 8) {
      const std::string icon = "Special" + std::to_string(i);
      // Markers 2, 5 and 8 become entries 0, 1 and 2 of img_icons, so a marker's entry is i / 3.
      // At 64 up, the icon clears the marker by 8.
      p.img_icons.push_back(&ui::Box(w, line, icon.c_str(), Vec2(0.5f), {56.f, 56.f}, {x, 64.f}, Vec4(1.f), "star"));
    }
  }
  // The flags are centred at -470 and 470, which leaves 34 between each flag and the nearest
  // marker.
  p.img_worlds = {
      &ui::Box(w, line, "FlagCurrent", Vec2(0.5f), {96.f, 64.f}, {-4.f * spacing - 110.f, 0.f}, Vec4(1.f)),
      &ui::Box(w, line, "FlagNext", Vec2(0.5f), {96.f, 64.f}, {4.f * spacing + 110.f, 0.f}, Vec4(1.f))};
}
