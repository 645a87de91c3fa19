// The reward gift's screen (RewardGift): the promised prize's picture with its description
// below, the bar with its percentage, the video offer that fills it and Continue.
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "meta/RewardGift.h"
#include "scene/GameSceneParts.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {

// The bar: a dark track and the fill the slider stretches with its value (0..100).
Slider& Bar(World& w, GameObject& screen) {
  Image& track = ui::Box(w, screen, "Progress", Vec2(0.5f), {760.f, 90.f}, {0.f, -160.f}, ui::Rgb(0x0b1830));
  Image& fill = ui::Box(w, track.gameObject(), "Fill", Vec2(0.5f), {760.f, 90.f}, Vec2(0.f), ui::Rgb(0x3cc85a));
  fill.rect().Stretch();
  Slider& bar = track.gameObject().AddComponent<Slider>();
  bar.minValue = 0.f;
  bar.maxValue = 100.f;
  bar.interactable = false;
  bar.fillRect = &fill.rect();
  AnimatePart(track.gameObject(), PanelPartController);
  return bar;
}

}  // namespace

void LayoutRewardGift(World& w, GameObject& screen) {
  const Vec2 centre(0.5f);
  const Vec2 bottom(0.5f, 0.f);
  Image& panel = ui::Box(w, screen, "Panel", centre, {960.f, 1500.f}, {0.f, 0.f}, ui::Rgb(0x10233f, 0.92f));
  panel.raycastTarget = true;
  RewardGift& gift = screen.AddComponent<RewardGift>();
  gift.spr_icons = {SpriteLook{"coin", Vec4(1.f)}, SpriteLook{"gem", Vec4(1.f)}};

  // A light halo, so that a dark silhouette of a promised skin still stands out.
  ui::Box(w, screen, "Halo", centre, Vec2(460.f), {0.f, 340.f}, ui::Rgb(0x9fc2f0, 0.85f), "disc");
  Image& reward = ui::Box(w, screen, "Reward", centre, Vec2(380.f), {0.f, 340.f}, Vec4(1.f), "disc");
  AnimatePart(reward.gameObject(), PanelPartController);
  gift.img_reward = &reward;

  GameObject& desc =
      ui::Box(w, screen, "Desc", centre, {760.f, 140.f}, {0.f, 40.f}, ui::Rgb(0xf2a623, 0.9f)).gameObject();
  gift.text_desc = &ui::Label(w, desc, "Text", centre, {740.f, 130.f}, Vec2(0.f), 80.f, "");
  gift.anim_desc = &AnimatePart(desc, PanelPartController);

  Slider& bar = Bar(w, screen);
  gift.slider_progress = &bar;
  gift.text_progress = &ui::Label(w, bar.gameObject(), "Text", centre, {760.f, 90.f}, Vec2(0.f), 64.f, "0%");

  gift.but_offer =
      &ui::Press(w, screen, "Offer", bottom, {840.f, 200.f}, {0.f, 620.f}, ui::Rgb(0xf2a623), "", gift, "GetOffer");
  gift.text_offer = &ui::VideoLabel(w, *gift.but_offer, {840.f, 200.f}, 70.f);
  AnimatePart(gift.but_offer->gameObject(), ButtonController);
  gift.but_action =
      &ui::Press(w, screen, "Action", bottom, {480.f, 120.f}, {0.f, 440.f}, ui::Rgb(0x10233f, 0.6f), "", gift, "Action");
  gift.text_action = &ui::Label(w, gift.but_action->gameObject(), "Label", centre, {480.f, 120.f}, Vec2(0.f), 54.f, "");
  gift.text_action->rect().Stretch();
  AnimatePart(gift.but_action->gameObject(), ButtonController);
}
