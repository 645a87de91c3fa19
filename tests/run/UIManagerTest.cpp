// The show and hide protocol of the screens, on the game scene's real screens.
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "scene/ScenesManager.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gw_.LoadGameScene();
    // The menu would open a second later and show its screens; these tests drive them alone.
    ScenesManager::Instance->CancelInvoke();
  }
  UIAnimation& Screen(UIManager::id id) { return *UIManager::Screen(id); }
  static bool TextsOn(const UIAnimation& s) {
    for (const Text* t : s.childTexts)
      if (!t->enabled()) return false;
    return !s.childTexts.empty();
  }
  GameWorld gw_;
};

}  // namespace

TEST_F(UIManagerTest, EveryScreenNumberHasItsScreenAndReservedOnesShowNothing) {
  for (int i = 0; i < UIManager::Count; ++i) {
    const auto id = UIManager::id(i);
    ASSERT_NE(UIManager::Instance->uiAnim[size_t(i)], nullptr) << i;
    EXPECT_EQ(UIManager::Instance->uiAnim[size_t(i)]->gameObject().name, UIManager::Name(id));
    EXPECT_NE(UIManager::Instance->uiScale[size_t(i)], nullptr) << i;
  }
  LogCapture log;
  UIManager::ShowUI(UIManager::id::Reserved19, false);
  EXPECT_FALSE(UIManager::Instance->uiAnim[19]->shown());
  EXPECT_EQ(log.Count("no screen number 19"), 1);
}

TEST_F(UIManagerTest, HiddenScreensStartParked) {
  UIAnimation& s = Screen(UIManager::id::NewRank);
  EXPECT_FALSE(s.shown());
  EXPECT_FALSE(s.anim->enabled());
  EXPECT_FALSE(TextsOn(s));
  EXPECT_EQ(s.content->localScale(), Vec3(0.f));
}

TEST_F(UIManagerTest, ShowThenSwitchOffAfterTheSettlingTime) {
  UIAnimation& s = Screen(UIManager::id::MainMenu);
  UIManager::ShowUI(UIManager::id::MainMenu, false);
  EXPECT_TRUE(s.anim->enabled());
  EXPECT_TRUE(s.anim->GetCurrentStateInfo(0).IsName("show"));
  EXPECT_TRUE(TextsOn(s));
  gw_.Run(2.4f);
  EXPECT_TRUE(s.anim->enabled());
  gw_.Run(0.2f);
  // Only the root animator stops; the content stays live in its final pose.
  EXPECT_FALSE(s.anim->enabled());
  EXPECT_TRUE(TextsOn(s));
  EXPECT_NEAR(s.content->localScale().x, 1.f, 1e-4f);
}

TEST_F(UIManagerTest, HideThenShowWithinTheSettlingTimeEndsShownWithTextsOn) {
  UIAnimation& s = Screen(UIManager::id::MainMenu);
  UIManager::ShowUI(UIManager::id::MainMenu, true);
  gw_.Run(3.f);
  UIManager::HideUI(UIManager::id::MainMenu, false);
  gw_.Run(1.5f);
  UIManager::ShowUI(UIManager::id::MainMenu, false);
  // Past the moment the hide's switch-off was due, and past the show's own.
  gw_.Run(1.5f);
  EXPECT_TRUE(s.shown());
  EXPECT_TRUE(TextsOn(s));
  gw_.Run(1.5f);
  EXPECT_TRUE(TextsOn(s));
  EXPECT_FALSE(s.anim->enabled());
  EXPECT_NEAR(s.content->localScale().x, 1.f, 1e-4f);
}

TEST_F(UIManagerTest, PrewarmedShowIsInItsFinalPoseAtOnce) {
  UIAnimation& s = Screen(UIManager::id::NewRank);
  UIManager::ShowUI(UIManager::id::NewRank, true);
  EXPECT_NEAR(s.content->localScale().x, 1.f, 1e-4f);
  UIManager::HideUI(UIManager::id::NewRank, true);
  EXPECT_NEAR(s.content->localScale().x, 0.f, 1e-4f);
  // Not prewarmed: the show starts from its first key.
  UIManager::ShowUI(UIManager::id::NewRank, false);
  EXPECT_LT(s.content->localScale().x, 0.9f);
}

TEST_F(UIManagerTest, HideKeepsTextsUntilTheSwitchOffThenParksEverything) {
  UIAnimation& s = Screen(UIManager::id::MainMenu);
  UIManager::ShowUI(UIManager::id::MainMenu, true);
  UIManager::HideUI(UIManager::id::MainMenu, false);
  gw_.Run(1.f);
  EXPECT_TRUE(TextsOn(s));
  gw_.Run(1.6f);
  EXPECT_FALSE(TextsOn(s));
  for (const Animator* a : s.childAnims) EXPECT_FALSE(a->enabled());
  // Hiding a hidden screen replays the hide and parks it again; nothing else changes.
  UIManager::HideUI(UIManager::id::MainMenu, false);
  EXPECT_TRUE(s.anim->enabled());
  EXPECT_TRUE(s.IsInvoking("DisableAnims"));
  EXPECT_FALSE(TextsOn(s));
  gw_.Run(2.6f);
  EXPECT_FALSE(s.anim->enabled());
}

TEST_F(UIManagerTest, HidingAHiddenScreenKeepsItParkedAndUnhittable) {
  UIAnimation& s = Screen(UIManager::id::NewRank);
  UISystem& ui = gw_.world->ui();
  // Frames through the hide clip and past its switch-off; at no point may the screen grow.
  const auto hideAgainStaysParked = [&](const char* what, Vec2 at, bool checkHit) {
    UIManager::HideUI(UIManager::id::NewRank, false);
    EXPECT_TRUE(s.IsInvoking("DisableAnims")) << what;
    for (int frame = 0; frame < 180; ++frame) {
      gw_.Run(1.f / 60.f);
      ui.UpdateLayout();
      ASSERT_EQ(s.content->localScale(), Vec3(0.f)) << what << ", frame " << frame;
      // Other screens (the loading cover) may be up there; nothing of this one may be hit.
      const GameObject* hit = checkHit ? ui.Raycast(at) : nullptr;
      ASSERT_FALSE(hit && hit->transform.IsChildOf(s.transform()))
          << what << ", frame " << frame << ": " << hit->name;
    }
    EXPECT_FALSE(TextsOn(s)) << what;
  };
  hideAgainStaysParked("never shown", Vec2(0.f), false);

  // Where the Reward button stands when the screen is up.
  UIManager::ShowUI(UIManager::id::NewRank, true);
  ui.UpdateLayout();
  const UIRect& reward = *gw_.world->Find("UI/NewRank/Content/Reward")->GetComponent<UIRect>();
  const Vec4 c = reward.localToUI() * Vec4(reward.rect().center(), 0.f, 1.f);
  const Vec2 at(c.x, c.y);
  ASSERT_EQ(ui.Raycast(at), &reward.gameObject());
  UIManager::HideUI(UIManager::id::NewRank, true);
  gw_.Run(3.f);
  hideAgainStaysParked("parked by a hide", at, true);
  {
    LogCapture log;
    EXPECT_FALSE(ui.Press("UI/NewRank/Content/Reward"));
  }

  // Hiding again while a hide is under way carries on from where it stands.
  UIManager::ShowUI(UIManager::id::NewRank, true);
  UIManager::HideUI(UIManager::id::NewRank, false);
  gw_.Run(0.1f);
  const float midway = s.content->localScale().x;
  ASSERT_GT(midway, 0.f);
  UIManager::HideUI(UIManager::id::NewRank, false);
  EXPECT_LE(s.content->localScale().x, midway);
}

TEST_F(UIManagerTest, SideVariantsPlayTheirStates) {
  UIAnimation& s = Screen(UIManager::id::Settings);
  const struct {
    void (UIAnimation::*op)();
    const char* state;
    bool shown;
  } cases[] = {{&UIAnimation::ShowUI_left, "show_l", true},
               {&UIAnimation::HideUI_right, "hide_r", false},
               {&UIAnimation::ShowUI_right, "show_r", true},
               {&UIAnimation::HideUI_left, "hide_l", false}};
  for (const auto& c : cases) {
    (s.*c.op)();
    EXPECT_TRUE(s.anim->GetCurrentStateInfo(0).IsName(c.state)) << c.state;
    EXPECT_EQ(s.shown(), c.shown) << c.state;
    EXPECT_TRUE(s.IsInvoking(c.shown ? "DisableAnim" : "DisableAnims")) << c.state;
  }
}

TEST_F(UIManagerTest, SetScreenMatchesHeightOnTabletsAndWidthOtherwise) {
  UIManager::SetScreen(true);
  for (const Canvas* c : UIManager::Instance->uiScale) EXPECT_EQ(c->matchWidthOrHeight, 1.f);
  UIManager::SetScreen(false);
  for (const Canvas* c : UIManager::Instance->uiScale) EXPECT_EQ(c->matchWidthOrHeight, 0.f);
}
