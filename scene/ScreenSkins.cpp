// The skin screen: SkinTypes (the two tabs, close, the locked label, the strip kept clear
// under the grids) and the tab screens SkinBody and SkinBall, each a scrolling grid of skin
// cases with its not-enough bubble. The upper part of the screen stays open for the menu
// runner, which the camera frames for the tab.
#include <string>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/SkinCase.h"
#include "meta/SkinCaseUnlocks.h"
#include "meta/SkinsMenu.h"
#include "scene/GameSceneParts.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {

using ui::Top;
using ui::Bottom;
constexpr int CaseColumns = 4;
constexpr float Pitch = 260.f;      // column spacing
constexpr float RowPitch = 320.f;
constexpr float StripHeight = 256.f;
constexpr float ViewHeight = 860.f;  // the upper part stays clear for the runner the camera frames
static_assert((SkinCaseUnlocks::BodyCases + CaseColumns - 1) / CaseColumns * RowPitch <= SkinsMenu::BannerOffsetHeights[1],
              "the body grid holds every row");
static_assert((SkinCaseUnlocks::BallCases + CaseColumns - 1) / CaseColumns * RowPitch <= SkinsMenu::BannerOffsetHeights[2],
              "the ball grid holds every row");

ui::IconKind WayIcon(SkinUnlockType way) {
  switch (way) {
    case SkinUnlockType::ads: return ui::IconKind::Video;
    case SkinUnlockType::coins: return ui::IconKind::Coin;
    case SkinUnlockType::gems: return ui::IconKind::Gem;
    case SkinUnlockType::lvl: return ui::IconKind::Lock;
  }
  return ui::IconKind::Lock;
}

// One tile: background (the tile's press) > frame > icon, the badge of its unlock way, then the
// action button whose label is the case's text.
void MakeCase(World& w, GameObject& grid, int kind, int id) {
  const std::string name = "Case" + std::to_string(id);
  const float x = (float(id % CaseColumns) - (CaseColumns - 1) * 0.5f) * Pitch;
  const float y = -RowPitch * 0.5f - float(id / CaseColumns) * RowPitch;
  GameObject& tile = ui::Element(w, grid, name.c_str(), Top, {240.f, 300.f}, {x, y});
  Image& bg = tile.AddComponent<Image>();
  bg.color = ui::Rgb(0x3a4250);
  Image& frame = ui::Box(w, tile, "Frame", Top, {216.f, 180.f}, {0.f, -102.f}, ui::Rgb(0x0d1b2e, 0.6f));
  ui::Box(w, frame.gameObject(), "Icon", Vec2(0.5f), {150.f, 150.f}, Vec2(0.f), Vec4(1.f));
  const SkinCaseUnlock unlock = SkinCaseUnlocks::For(kind, id);
  Image& badge = ui::Icon(w, tile, "Badge", {1.f, 1.f}, {64.f, 64.f}, {-30.f, -30.f}, WayIcon(unlock.type));
  AnimatePart(tile, SelectController);
  SkinCase& c = tile.AddComponent<SkinCase>();
  c.img_way = &badge;
  c.type_unlock = unlock.type;
  c.unlock_value = unlock.value;
  tile.AddComponent<Button>().onClick.AddListener(c, "Select");
  ui::Press(w, tile, "Action", Bottom, {216.f, 86.f}, {0.f, 56.f}, ui::Rgb(0x000000, 0.25f), " ", c, "Action");
}

struct Grid {
  GameObject* grid;
  UIRect* content;
  UIRect* bubble;
};

// The tab screen: a masked viewport above the strip, the grid inside it, the bubble on top.
Grid LayoutGrid(World& w, GameObject& screen, int kind) {
  // Down to the screen's edge, over the band kept for the banner: the screen hides the banner.
  const float height = StripHeight + ViewHeight;
  GameObject& view = ui::Element(w, screen, "Scroll", Bottom, {1080.f, height}, {0.f, height * 0.5f});
  Image& back = view.AddComponent<Image>();
  back.color = ui::Rgb(0x10233f, 0.85f);
  back.raycastTarget = true;
  view.AddComponent<Mask>();
  ScrollView& scroll = view.AddComponent<ScrollView>();
  GameObject& grid = w.CreateObject("Grid", &view.transform);
  UIRect& content = UIRect::Of(grid);
  content.anchorMin = content.anchorMax = content.pivot = Top;
  // The catalogue's heights, set again when the screen opens, hold every row of the kind.
  content.sizeDelta = Vec2(1080.f, SkinsMenu::BannerOffsetHeights[size_t(kind + 1)]);
  scroll.content = &content;
  for (int id = 0; id < SkinCaseUnlocks::Count(kind); ++id) MakeCase(w, grid, kind, id);

  // The holder moves to the case; the bubble inside it pops (an animator holds its own place).
  GameObject& holder = ui::Element(w, screen, "NoCoins", Vec2(0.5f), {440.f, 120.f});
  Image& bubble = ui::Box(w, holder, "Bubble", Vec2(0.5f), {440.f, 120.f}, Vec2(0.f), ui::Rgb(0xe0443e));
  ui::Label(w, bubble.gameObject(), "Text", Vec2(0.5f), {420.f, 110.f}, Vec2(0.f), 40.f, "");
  AnimatePart(bubble.gameObject(), BubbleController);
  return {&grid, &content, &UIRect::Of(holder)};
}

// A tab button: a press that selects its tab.
Animator& Tab(World& w, GameObject& bar, const char* name, float x, const char* term, SkinsMenu& menu, int type) {
  Image& img = ui::Box(w, bar, name, Vec2(0.5f), {300.f, 130.f}, {x, 0.f}, ui::Rgb(0x4a5568));
  img.raycastTarget = true;
  img.gameObject().AddComponent<Button>().onClick.AddListener([&menu, type] { menu.SelectType(type); });
  ui::Label(w, img.gameObject(), "Label", Vec2(0.5f), {300.f, 130.f}, Vec2(0.f), 56.f, w.localization().Get(term));
  return AnimatePart(img.gameObject(), SelectController);
}

}  // namespace

void LayoutSkins(World& w, GameObject& types, GameObject& body, GameObject& ball) {
  // The grids first: their cases initialise before the menu that prepares them.
  const Grid grids[2] = {LayoutGrid(w, body, 0), LayoutGrid(w, ball, 1)};
  SkinsMenu& menu = types.AddComponent<SkinsMenu>();
  for (size_t kind = 0; kind < 2; ++kind) {
    menu.rect_banner_offset[kind + 1] = grids[kind].content;
    menu.rect_no_coins[kind] = grids[kind].bubble;
  }
  menu.obj_skin_body = grids[0].grid;
  menu.obj_skin_ball = grids[1].grid;
  menu.spr_cases = {SpriteLook{"", ui::Rgb(0x2f8f4e)}, SpriteLook{"", ui::Rgb(0x3a4250)},
                    SpriteLook{"", ui::Rgb(0x2b6cb0)}, SpriteLook{"", ui::Rgb(0xd69e2e)}};
  menu.spr_but_types = {SpriteLook{"", ui::Rgb(0xf2a623)}, SpriteLook{"", ui::Rgb(0x4a5568)}};
  // The results paint their hearts and stars with these too: kept icons light, lost ones dim.
  menu.color_skin_icons = {ui::Rgb(0xffffff), ui::Rgb(0x5a6270)};

  // The tabs along the top, above the runner.
  const float barY = -155.f;
  GameObject& bar = ui::Element(w, types, "Tabs", Top, {1080.f, 150.f}, {0.f, barY});
  ui::Box(w, bar, "Back", Vec2(0.5f), {1080.f, 150.f}, Vec2(0.f), ui::Rgb(0x10233f, 0.95f)).raycastTarget = true;
  menu.anim_types = {&Tab(w, bar, "TabBody", -370.f, "SkinTabBody", menu, 0),
                     &Tab(w, bar, "TabBall", -50.f, "SkinTabBall", menu, 1)};
  // Directly under the content, where the back key looks for it.
  ui::Press(w, types, "Close", Top, {260.f, 130.f}, {370.f, barY}, ui::Rgb(0xe0443e), w.localization().Get("Close"),
            menu, "CloseSkins");
  menu.text_locked = &ui::Label(w, types, "Locked", Top, {900.f, 100.f}, {0.f, -300.f}, 56.f, w.localization().Get("Locked"));
  // The banner's band, sized when the screen opens; nothing is drawn there, so the grid shows
  // through it to the screen's edge rather than an empty strip.
  UIRect& band = UIRect::Of(ui::Element(w, types, "BannerOffset", Bottom, {1080.f, 0.f}, Vec2(0.f)));
  band.pivot = Bottom;
  menu.rect_banner_offset[0] = &band;
}
