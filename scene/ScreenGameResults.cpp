// The results panel (screen GameResults): the result banner, the row of hearts that turn into
// stars, the reward counter with the multiplier badge beside it, the offer over its highlight
// and the next button.
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "run/GameResults.h"
#include "scene/RunnerScene.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {

constexpr float Slot = 170.f;
constexpr int Slots = 3;

// One heart slot: a dark socket, and over it the heart and the star that replaces it, stacked.
// The results tint the heart and the star themselves, so a missed star is grey, not gold.
void LayoutSlot(World& w, GameObject& row, int i, GameResults& results) {
  const Vec2 centre(0.5f);
  const Vec2 at((float(i) - 1.f) * (Slot + 40.f), 0.f);
  const std::string socketName = "Socket" + std::to_string(i);
  ui::Box(w, row, socketName.c_str(), centre, Vec2(Slot), at, ui::Rgb(0x0a1628, 0.7f), "disc");
  const std::string heartName = "Heart" + std::to_string(i);
  Image& heart = ui::Icon(w, row, heartName.c_str(), centre, Vec2(Slot * 0.7f), at, ui::IconKind::Heart);
  results.anim_hearts.push_back(&AnimatePart(heart.gameObject(), PanelPartController));
  const std::string starName = "Star" + std::to_string(i);
  Image& star = ui::Icon(w, row, starName.c_str(), centre, Vec2(Slot * 0.9f), at, ui::IconKind::Star);
  results.anim_stars.push_back(&AnimatePart(star.gameObject(), PanelPartController));
}

}  // namespace

// The banner stands below the level label and the run's progress bar (240 down), which stay.
void LayoutGameResults(World& w, GameObject& screen, GameResults& results) {
  results.anims.clear();
  results.anim_hearts.clear();
  results.anim_stars.clear();
  const Vec2 centre(0.5f);
  const Vec2 bottom(0.5f, 0.f);

  GameObject& banner =
      ui::Box(w, screen, "Banner", centre, {900.f, 220.f}, {0.f, 550.f}, ui::Rgb(0x10233f, 0.85f)).gameObject();
  results.text_result = &ui::Label(w, banner, "Text", centre, {860.f, 190.f}, Vec2(0.f), 110.f, "");
  results.anims.push_back(&AnimatePart(banner, PanelPartController));

  GameObject& stars = ui::Element(w, screen, "Stars", centre, {900.f, 240.f}, {0.f, 300.f});
  for (int i = 0; i < Slots; ++i) LayoutSlot(w, stars, i, results);
  results.anims.push_back(&AnimatePart(stars, PanelPartController));

  // The counter moves aside for the badge: it stands at the centre of a holder of its own.
  GameObject& rewardRow = ui::Element(w, screen, "RewardRow", centre, {900.f, 200.f}, {0.f, 40.f});
  GameObject& reward =
      ui::Box(w, rewardRow, "Reward", centre, {480.f, 180.f}, Vec2(0.f), ui::Rgb(0x10233f, 0.85f)).gameObject();
  results.text_reward = &ui::Label(w, reward, "Text", centre, {460.f, 160.f}, Vec2(0.f), 96.f, "0<sprite=0>");
  results.trans_reward = &reward.transform;
  results.anims.push_back(&AnimatePart(reward, PanelSlideController));

  GameObject& badge =
      ui::Box(w, rewardRow, "Multiplier", centre, {220.f, 180.f}, {250.f, 0.f}, ui::Rgb(0xf2a623), "disc").gameObject();
  results.text_reward_mul = &ui::Label(w, badge, "Text", centre, {220.f, 160.f}, Vec2(0.f), 80.f, "");
  results.anims.push_back(&AnimatePart(badge, PanelPartController));

  Image& highlight = ui::Box(w, screen, "Highlight", bottom, {920.f, 260.f}, {0.f, 620.f}, ui::Rgb(0xffe066, 0.6f));
  results.img_reward_highlight = &highlight.gameObject();
  highlight.gameObject().SetActive(false);

  // Labels of their own size: the offer's text runs long in some languages.
  results.but_offer = &ui::Press(w, screen, "Offer", bottom, {840.f, 200.f}, {0.f, 620.f}, ui::Rgb(0xf2a623), "",
                                 results, "GetOffer");
  results.text_offer =
      &ui::Label(w, results.but_offer->gameObject(), "Label", centre, {840.f, 200.f}, Vec2(0.f), 60.f, "");
  results.text_offer->rect().Stretch();
  AnimatePart(results.but_offer->gameObject(), ButtonController);
  results.but_next = &ui::Press(w, screen, "Next", bottom, {480.f, 120.f}, {0.f, 440.f}, ui::Rgb(0x10233f, 0.6f), "",
                                results, "SkipOffer");
  // The way on: a play arrow beside "No, thanks" or "Continue".
  ui::Icon(w, results.but_next->gameObject(), "Icon", {0.f, 0.5f}, Vec2(80.f), {70.f, 0.f}, ui::IconKind::Play);
  results.text_offer_skip =
      &ui::Label(w, results.but_next->gameObject(), "Label", {1.f, 0.5f}, {360.f, 120.f}, {-190.f, 0.f}, 54.f, "");
  AnimatePart(results.but_next->gameObject(), ButtonController);
}
