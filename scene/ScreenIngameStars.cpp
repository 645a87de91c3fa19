// The fail panel (screen IngameStars): the knock-down message, the refill banner with its three
// hearts, the one-more-attempt offer and the skip button.
#include <string>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "run/IngameFail.h"
#include "scene/RunnerScene.h"
#include "scene/ScreenAnimations.h"
#include "scene/UIKit.h"

namespace {

// With gaps of 30 the three hearts take 510 units, well inside the 900 of the banner.
constexpr float Heart = 150.f;

}  // namespace

void LayoutIngameStars(World& w, GameObject& screen, IngameFail& fail) {
  // The order of pushes below fixes the indices: 0 is the message, 1 the refill banner, 2 to 4 the
  // hearts. Clearing first keeps them right if the list already held entries.
  fail.anims.clear();
  const Vec2 centre(0.5f);
  const Vec2 bottom(0.5f, 0.f);

  GameObject& message = ui::Box(w, screen, "Message", centre, {900.f, 260.f}, {0.f, 360.f}, ui::Rgb(0x10233f, 0.85f))
                            .gameObject();
  fail.text_kicked_stat = &ui::Label(w, message, "Text", centre, {860.f, 220.f}, {0.f, 0.f}, 96.f, "");
  fail.anims.push_back(&AnimatePart(message, PanelPartController));

  // Shares its centre with the message and is taller, 420 against 260, so the two are to be shown
  // in turn.
  GameObject& refill = ui::Box(w, screen, "Refill", centre, {900.f, 420.f}, {0.f, 360.f}, ui::Rgb(0x2f8f4e, 0.85f))
                           .gameObject();
  ui::Label(w, refill, "Text", {0.5f, 1.f}, {860.f, 160.f}, {0.f, -90.f}, 96.f, "+3 \xe2\x99\xa5");
  fail.anims.push_back(&AnimatePart(refill, PanelPartController));
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Heart" + std::to_string(i);
    Image& heart = ui::Icon(w, refill, name.c_str(), centre, Vec2(Heart), {(float(i) - 1.f) * (Heart + 30.f), -60.f},
                            ui::IconKind::Heart);
    // A heart is a child of the banner and its scale multiplies with the banner's: while the
    // banner is at 0 the hearts stay invisible, whatever their own state.
    fail.anims.push_back(&AnimatePart(heart.gameObject(), PanelPartController));
  }

  // The text is looked up once, at layout, so a later change of language does not reach this label
  // from here.
  const std::string offer = "<sprite=2> " + std::string(w.localization().Get("reward_retry"));
  // Labels of their own size: the offer's text runs long in some languages.
  fail.but_offer = &ui::Press(w, screen, "Offer", bottom, {840.f, 200.f}, {0.f, 620.f}, ui::Rgb(0xf2a623), "", fail,
                              "GetOffer");
  ui::Label(w, fail.but_offer->gameObject(), "Label", centre, {840.f, 200.f}, Vec2(0.f), 64.f, offer).rect().Stretch();
  AnimatePart(fail.but_offer->gameObject(), ButtonController);
  fail.but_skip = &ui::Press(w, screen, "Skip", bottom, {480.f, 120.f}, {0.f, 440.f}, ui::Rgb(0x10233f, 0.6f), "", fail,
                             "SkipOffer");
  ui::Icon(w, fail.but_skip->gameObject(), "Icon", {0.f, 0.5f}, Vec2(80.f), {70.f, 0.f}, ui::IconKind::Close);
  // The label's box starts 110 units from the button's left edge, just where the icon's box ends,
  // so a wider label would run into the icon.
  ui::Label(w, fail.but_skip->gameObject(), "Label", {1.f, 0.5f}, {360.f, 120.f}, {-190.f, 0.f}, 54.f, "");
  AnimatePart(fail.but_skip->gameObject(), ButtonController);
}
