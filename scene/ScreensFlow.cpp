// The screens of the level flow: the Waiting cover and the NewCountry and NewRank banners.
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/NewCountryLogic.h"
#include "meta/NewRankLogic.h"
#include "scene/GameSceneParts.h"
#include "scene/UIKit.h"

void LayoutWaiting(World& w, GameObject& screen) {
  // Covers the game and catches every press while a level loads.
  Image& cover = ui::Box(w, screen, "Cover", Vec2(0.5f), {1080.f, 1920.f}, {0.f, 0.f}, ui::Rgb(0x0b1626));
  // Stretching replaces the 1080 by 1920 given above, so the cover also fills screens of other
  // proportions.
  cover.rect().Stretch();
  // Box leaves this off, and without it presses would go through to the game. The ball icon keeps
  // it off and so takes none.
  cover.raycastTarget = true;
  ui::Icon(w, screen, "Ball", Vec2(0.5f), {160.f, 160.f}, {0.f, 0.f}, ui::IconKind::Ball);
}

void LayoutNewCountry(World& w, GameObject& screen, NewCountryLogic& logic) {
  GameObject& banner = ui::Box(w, screen, "Banner", Vec2(0.5f), {900.f, 520.f}, {0.f, 200.f}, ui::Rgb(0x10233f, 0.85f))
                           .gameObject();
  ui::Label(w, banner, "Title", {0.5f, 1.f}, {860.f, 120.f}, {0.f, -90.f}, 72.f, w.localization().Get("LevelWorld"));
  // The logic keeps this image to put the country in; plain white leaves the picture's colours
  // unchanged. It spans -170 to 70 in the banner, 40 below the title's box.
  logic.img_lvl = &ui::Box(w, banner, "Country", Vec2(0.5f), {360.f, 240.f}, {0.f, -50.f}, Vec4(1.f));
}

// Gives the logic its rank text and gift image, and sends the reward button's press to GetReward.
void LayoutNewRank(World& w, GameObject& screen, NewRankLogic& logic) {
  GameObject& panel = ui::Box(w, screen, "Panel", Vec2(0.5f), {900.f, 900.f}, {0.f, 100.f}, ui::Rgb(0x10233f, 0.9f))
                          .gameObject();
  // Left empty for the logic to write.
  logic.text_rank = &ui::Label(w, panel, "Rank", {0.5f, 1.f}, {860.f, 160.f}, {0.f, -120.f}, 64.f, "");
  // A new rank is a star earned.
  logic.img_gift = &ui::Icon(w, panel, "Gift", Vec2(0.5f), {300.f, 300.f}, {0.f, 20.f}, ui::IconKind::Star);
  // Hangs from the bottom edge of the screen, not from the panel. At 520 by 180 it is wide enough
  // for IconPress to set the icon beside the label.
  ui::IconPress(w, screen, "Reward", {0.5f, 0.f}, {520.f, 180.f}, {0.f, 420.f}, ui::Rgb(0x2f8f4e), ui::IconKind::Check,
                w.localization().Get("Get"), logic, "GetReward");
}
