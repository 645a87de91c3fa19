// The skin screen as a player uses it: tabs, cases pressed by name, every way of unlocking a
// skin with enough and too little to pay, the video unlock, equipping and what survives a
// restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "meta/MainMenu.h"
#include "meta/SkinCase.h"
#include "meta/SkinsMenu.h"
#include "presentation/CameraManager.h"
#include "presentation/VirtualCamera.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "state/GameData.h"
#include "state/StaticValues.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

namespace {

// Drives the skin screen through UI paths in a freshly booted game. One index serves as kind and
// as tab throughout: 0 is the body, 1 the ball, in skinCase, skins_unlock, cur_skin and the
// bubbles alike.
class SkinScreen : public ::testing::Test {
 protected:
  // Long enough for a screen's show or hide to end, so what a finger meets is where it stays.
  static constexpr float Settle = 0.5f;
  void SetUp() override { Boot(); }
  // The game up to its menu, past the delay before rewarded videos are offered.
  void Boot(const std::string& dataDir = {}) {
    GameWorldOptions o;
    o.dataDir = dataDir;
    gw = std::make_unique<GameWorld>(o);
    gw->world->services().ads = AdsMode::Watch;
    gw->LoadGameScene();
    ASSERT_TRUE(gw->RunUntil([] { return UIManager::Screen(UIManager::id::Play)->shown(); }, 10.f));
    gw->Run(StaticValues::RewardAdDisplayDelay);
    // Fetched again on every boot, because the pointer from an earlier world does not outlive it.
    // If an assertion above fails, Boot returns early and this line is not reached.
    menu = SkinsMenu::Instance;
  }
  World& w() { return *gw->world; }
  GameData& G() { return *GameData::data; }
  // The result tells whether the press reached its target. What the tap did can be checked on
  // return, since the two frames carry its press and release.
  bool Press(const std::string& path) {
    w().ui().UpdateLayout();
    const bool reached = w().ui().Press(path);
    w().Frame(1.f / 60.f);
    w().Frame(1.f / 60.f);
    return reached;
  }
  // CasePath(1, 9) gives "UI/SkinBall/Content/Scroll/Grid/Case9"; adding "/Action" names the
  // button inside that case.
  static std::string CasePath(int kind, int id) {
    return std::string(kind == 0 ? "UI/SkinBody" : "UI/SkinBall") + "/Content/Scroll/Grid/Case" + std::to_string(id);
  }
  SkinCase& Case(int kind, int id) { return *menu->skinCase[size_t(kind)][size_t(id)]; }
  // The first case of the kind sold that way, among the rows in view when the tab opens.
  int FirstSold(int kind, SkinUnlockType way) {
    // Starts at 1 because case 0 is the skin already in use in a new game.
    for (int id = 1; id < 12; ++id)
      if (Case(kind, id).type_unlock == way) return id;
    ADD_FAILURE() << "no case of kind " << kind << " in view sold that way";
    return -1;
  }
  // Has to start from the menu, whose Skins button it presses, so a test that opens the screen
  // twice must close it in between.
  void Open(int tab) {
    gw->Run(Settle);
    ASSERT_TRUE(Press("UI/MainMenu/Content/Skins"));
    ASSERT_TRUE(Shown(UIManager::id::SkinTypes));
    gw->Run(Settle);
    // The screen comes up on the tab kept in cur_skin_tab, so a tab button is pressed just when
    // that is not the one wanted.
    if (G().cur_skin_tab != tab) {
      ASSERT_TRUE(Press(tab == 0 ? "UI/SkinTypes/Content/Tabs/TabBody" : "UI/SkinTypes/Content/Tabs/TabBall"));
      gw->Run(Settle);
    }
  }
  bool Shown(UIManager::id id) const { return UIManager::Screen(id)->shown(); }
  bool ActionLive(int kind, int id) { return Case(kind, id).buttons[1]->interactable; }
  // The bubble popped up with the last press (its clip is still in its first half).
  bool BubbleShown(int tab) {
    const Animator& a = *menu->anim_no_coins[size_t(tab)];
    // The state name alone could also match a bubble left from an earlier press whose clip has run
    // on; the time bound tells the two apart.
    return a.IsInState(0, "show") && a.GetCurrentStateInfo(0).normalizedTime < 0.5f;
  }
  std::string Term(const char* key) { return std::string(w().localization().Get(key)); }

  std::unique_ptr<GameWorld> gw;
  SkinsMenu* menu = nullptr;
};

}  // namespace

TEST_F(SkinScreen, EachWayOfUnlockingPaysOnlyWhenThereIsEnough) {
  struct Way {
    int kind;
    SkinUnlockType way;
    const char* noTerm;
  };
  const Way ways[] = {{0, SkinUnlockType::coins, "no_coins"},
                      {0, SkinUnlockType::gems, "no_gems"},
                      {1, SkinUnlockType::lvl, "no_levels"}};
  for (const Way& c : ways) {
    // The short round comes first: it leaves the skin locked, so the round with enough can still
    // buy the same case in the same world.
    for (const bool enough : {false, true}) {
      SCOPED_TRACE(std::string(c.noTerm) + (enough ? " enough" : " short"));
      Open(c.kind);
      const int id = FirstSold(c.kind, c.way);
      const int price = Case(c.kind, id).unlock_value;
      // A price of 0 would make the short amount -1 and leave nothing to see being paid.
      ASSERT_GT(price, 0);
      // Exactly the price, or one short of it.
      const int have = enough ? price : price - 1;
      // The two means not under test are set to 0, so an unlock that looked at the wrong one would
      // fail in the round with enough.
      G().coins = c.way == SkinUnlockType::coins ? have : 0;
      G().gems = c.way == SkinUnlockType::gems ? have : 0;
      G().cur_rank = c.way == SkinUnlockType::lvl ? have : 0;
      const int worn = G().cur_skin[size_t(c.kind)];
      // The amounts were written straight into GameData, so the cases must be refreshed before
      // their backgrounds are read: 3 when the skin can be unlocked now, 1 when it cannot.
      menu->UpdateCases(c.kind);
      EXPECT_EQ(Case(c.kind, id).images[0]->color, menu->spr_cases[enough ? 3 : 1].color);

      ASSERT_TRUE(Press(CasePath(c.kind, id)));
      EXPECT_TRUE(Case(c.kind, id).selected);
      EXPECT_TRUE(ActionLive(c.kind, id));
      GamePlayer& runner = *MainPlayer::player();
      // Selecting changes the runner alone. The saved choice in cur_skin moves with the unlock,
      // which is why the short round below still finds the old value there.
      EXPECT_EQ(c.kind == 0 ? runner.cur_bodyID : runner.cur_ballID, id) << "previewed";
      ASSERT_TRUE(Press(CasePath(c.kind, id) + "/Action"));

      const int left = c.way == SkinUnlockType::coins ? G().coins : c.way == SkinUnlockType::gems ? G().gems : G().cur_rank;
      if (enough) {
        EXPECT_EQ(G().skins_unlock[size_t(c.kind)][size_t(id)], 1);
        EXPECT_EQ(G().cur_skin[size_t(c.kind)], id) << "a bought skin is worn at once";
        // Coins or gems equal to the price fall to 0, while a rank is a condition and is not
        // spent: a ball asking for rank 2 leaves cur_rank at 2.
        EXPECT_EQ(left, c.way == SkinUnlockType::lvl ? price : 0) << "a rank unlock is free";
        EXPECT_FALSE(Case(c.kind, id).selected);
        // active_case holds the kind and id of the selected case; a kind of -1 means that none is
        // selected.
        EXPECT_EQ(menu->active_case[0], -1);
        EXPECT_EQ(Case(c.kind, id).text->text(), Term("InUse"));
        EXPECT_FALSE(BubbleShown(c.kind));
      } else {
        EXPECT_EQ(G().skins_unlock[size_t(c.kind)][size_t(id)], 0);
        EXPECT_EQ(G().cur_skin[size_t(c.kind)], worn);
        EXPECT_EQ(left, have) << "nothing is taken";
        EXPECT_TRUE(Case(c.kind, id).selected) << "the preview stays for another try";
        EXPECT_TRUE(BubbleShown(c.kind));
        EXPECT_EQ(menu->text_no_coins[size_t(c.kind)]->text(), Term(c.noTerm));
        // One bubble serves all cases of a tab, so it has to be moved onto the tile that was
        // pressed.
        const Vec3 bubble = menu->rect_no_coins[size_t(c.kind)]->transform().position();
        const Vec3 tile = Case(c.kind, id).transform().position();
        EXPECT_NEAR(bubble.x, tile.x, 1e-3f);
        EXPECT_NEAR(bubble.y, tile.y, 1e-3f);
      }
      ASSERT_TRUE(Press("UI/SkinTypes/Content/Close"));
      // In the short round the runner still wears the preview until Close puts the saved skin
      // back; after a purchase the two already agree.
      EXPECT_EQ(runner.cur_bodyID, G().cur_skin[0]) << "closing drops the preview";
      EXPECT_EQ(runner.cur_ballID, G().cur_skin[1]);
    }
  }
}

TEST_F(SkinScreen, CaseLabelsAndBackgroundsFollowTheSkinsState) {
  Open(1);
  const int rankBall = FirstSold(1, SkinUnlockType::lvl);
  const int videoBall = FirstSold(1, SkinUnlockType::ads);
  const int coinBall = FirstSold(1, SkinUnlockType::coins);
  const int gemBall = FirstSold(1, SkinUnlockType::gems);
  G().cur_rank = 0;
  G().coins = 0;
  G().gems = 100000;
  G().cur_reward = {1, coinBall};
  // For the skin named by cur_reward the progress takes the place of the price, so coinBall reads
  // "40%" below.
  G().cur_reward_progress = 40;
  menu->UpdateCases(1);
  const Vec4 icon = menu->SkinSprites[1].spr[size_t(rankBall)].color;
  // Backgrounds are 0 for the skin in use, 1 for one that cannot be unlocked yet and 3 for one
  // that can. With 0 coins and 100000 gems, the gem ball gets 3.
  const struct {
    int id;
    std::string label;
    int background;
    bool lockedTint;
  } cases[] = {
      {0, Term("InUse"), 0, false},
      {rankBall, Term(("rank_" + std::to_string(Case(1, rankBall).unlock_value)).c_str()), 1, true},
      {videoBall, "<sprite=2>" + Term("Free"), 3, true},
      {coinBall, "40%", 1, true},
      {gemBall, std::to_string(Case(1, gemBall).unlock_value) + "<sprite=1>", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Case(1, c.id).text->text(), c.label);
    EXPECT_EQ(Case(1, c.id).images[0]->color, menu->spr_cases[size_t(c.background)].color);
    const Vec4 tint = menu->color_skin_icons[c.lockedTint ? 1 : 0];
    EXPECT_EQ(Case(1, c.id).images[2]->color, menu->SkinSprites[1].spr[size_t(c.id)].color * tint);
  }
  // An all-zero icon colour would give the same product with either tint, and the tint check for
  // this ball would prove nothing.
  EXPECT_NE(icon, Vec4(0.f));
  EXPECT_TRUE(Case(1, coinBall).isRewardGift);

  // The gift's skin: selected for a preview, its action stays dead.
  ASSERT_TRUE(Press(CasePath(1, coinBall)));
  EXPECT_TRUE(Case(1, coinBall).selected);
  EXPECT_FALSE(ActionLive(1, coinBall));
  // Selecting another case drops the first one's selection, then previews the new one.
  ASSERT_TRUE(Press(CasePath(1, videoBall)));
  EXPECT_FALSE(Case(1, coinBall).selected);
  EXPECT_TRUE(Case(1, videoBall).selected);
  // Selection changes the video label from "Free" to "Unlock"; the same case read "Free" in the
  // table above.
  EXPECT_EQ(Case(1, videoBall).text->text(), "<sprite=2>" + Term("Unlock"));
  EXPECT_EQ(MainPlayer::player()->cur_ballID, videoBall);
  EXPECT_EQ(menu->active_case[0], 1);
  EXPECT_EQ(menu->active_case[1], videoBall);
  // A rank reached turns the rank's name into "Unlock".
  G().cur_rank = Case(1, rankBall).unlock_value;
  // The rank alone does not redraw a case; this call does, and the background goes from 1 to 3
  // along with the label.
  menu->UpdateCases(1);
  EXPECT_EQ(Case(1, rankBall).text->text(), Term("Unlock"));
  EXPECT_EQ(Case(1, rankBall).images[0]->color, menu->spr_cases[3].color);
}

TEST_F(SkinScreen, AVideoUnlocksOnlyWhenWatchedToTheEnd) {
  Open(0);
  const int id = FirstSold(0, SkinUnlockType::ads);
  const struct {
    AdsMode mode;
    bool unlocked;
    // Watch has to be the last row, since it unlocks the skin and the two failing modes need it
    // locked.
    const char* log;
  } cases[] = {{AdsMode::Skip, false, "RV SKIPPED"}, {AdsMode::None, false, "NO RV AVAILABLE"}, {AdsMode::Watch, true, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    w().services().ads = c.mode;
    // A failed attempt leaves the case selected, so it is pressed in the first round and found
    // ready in the later ones.
    if (!Case(0, id).selected) {
      ASSERT_TRUE(Press(CasePath(0, id)));
    }
    LogCapture log;
    ASSERT_TRUE(Press(CasePath(0, id) + "/Action"));
    // The extra half second lets the completion arrive after the video's end. The failing modes
    // wait as long, so a late unlock would show too.
    gw->Run(w().services().videoLength + 0.5f);
    EXPECT_EQ(G().skins_unlock[0][size_t(id)], c.unlocked ? 1 : 0);
    if (c.log) {
      EXPECT_TRUE(Log::CapturedContains(c.log));
    }
    if (c.unlocked) {
      EXPECT_EQ(G().cur_skin[0], id);
      EXPECT_FALSE(Case(0, id).selected);
    } else {
      EXPECT_TRUE(Case(0, id).selected) << "the player may try again";
      EXPECT_TRUE(ActionLive(0, id));
    }
  }
}

// Pressing an owned case equips it without the action button, so no selection is left behind and
// active_case goes back to -1.
TEST_F(SkinScreen, TheSkinInUseIsReequippedAndDeselectedAtOnce) {
  Open(0);
  ASSERT_TRUE(Press(CasePath(0, 0)));
  EXPECT_FALSE(Case(0, 0).selected);
  EXPECT_FALSE(ActionLive(0, 0));
  EXPECT_EQ(menu->active_case[0], -1);
  EXPECT_EQ(G().cur_skin[0], 0);
}

TEST_F(SkinScreen, OpeningSetsTheViewAndTabsKeepTheirScrollPositions) {
  {
    // The capture must begin before Open, because the line is logged while the screen opens.
    LogCapture log;
    Open(0);
    EXPECT_TRUE(Log::CapturedContains("rewarded button shown: rewardedSkinUnlock"));
  }
  EXPECT_FALSE(w().services().bannerVisible());
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(menu->rect_banner_offset[i]->sizeDelta.y, SkinsMenu::BannerOffsetHeights[i]);
  // With the banner hidden, the grid reaches the screen's lower edge: no empty band below it.
  const Rect grid = w().ui().ScreenRect(UIRect::Of(menu->obj_skin_body->transform.parent()->gameObject()));
  EXPECT_NEAR(grid.max().y, float(w().screen.height), 1.f);
  EXPECT_TRUE(Shown(UIManager::id::SkinBody));
  EXPECT_FALSE(Shown(UIManager::id::SkinBall));
  EXPECT_TRUE(menu->isBodyShow);
  EXPECT_FALSE(menu->text_locked->gameObject().activeSelf());
  VirtualCamera& cam = *CameraManager::Instance->cam_game;
  EXPECT_EQ(cam.body.followOffset, StaticValues::CameraMenuBodyOffset);

  // Leaving a tab stores its scroll position in GameData and coming back restores it: 0.25 is
  // saved when the ball tab is pressed and read from the view again on return.
  menu->scroll_body->SetVerticalNormalizedPosition(0.25f);
  // Tapping the tab shown changes nothing.
  ASSERT_TRUE(Press("UI/SkinTypes/Content/Tabs/TabBody"));
  EXPECT_NEAR(menu->scroll_body->verticalNormalizedPosition(), 0.25f, 1e-4f);
  ASSERT_TRUE(Press("UI/SkinTypes/Content/Tabs/TabBall"));
  EXPECT_EQ(G().cur_skin_tab, 1);
  EXPECT_FLOAT_EQ(G().SkinScrolBody, 0.25f);
  EXPECT_TRUE(Shown(UIManager::id::SkinBall));
  EXPECT_FALSE(Shown(UIManager::id::SkinBody));
  EXPECT_TRUE(menu->isBallShow);
  EXPECT_FALSE(menu->isBodyShow);
  EXPECT_EQ(cam.body.followOffset, StaticValues::CameraMenuBallOffset);
  menu->scroll_ball->SetVerticalNormalizedPosition(0.6f);
  ASSERT_TRUE(Press("UI/SkinTypes/Content/Tabs/TabBody"));
  EXPECT_NEAR(menu->scroll_body->verticalNormalizedPosition(), 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(G().SkinScrolBall, 0.6f);
  ASSERT_TRUE(Press("UI/SkinTypes/Content/Close"));
  EXPECT_FALSE(Shown(UIManager::id::SkinTypes));
  EXPECT_FALSE(Shown(UIManager::id::SkinBody));
  EXPECT_TRUE(Shown(UIManager::id::MainMenu));
  EXPECT_EQ(cam.body.followOffset, StaticValues::CameraMenuOffset);
}

TEST_F(SkinScreen, TheEquippedSkinsTabAndScrollSurviveARestart) {
  // Unlocked directly in the data, so one press on each case below wears the skin with nothing to
  // pay.
  G().skins_unlock[0][3] = 1;
  G().skins_unlock[1][9] = 1;
  Open(0);
  ASSERT_TRUE(Press(CasePath(0, 3)));
  ASSERT_TRUE(Press("UI/SkinTypes/Content/Tabs/TabBall"));
  ASSERT_TRUE(Press(CasePath(1, 9)));
  EXPECT_EQ(MainPlayer::player()->cur_ballID, 9);
  menu->scroll_ball->SetVerticalNormalizedPosition(0.5f);
  ASSERT_TRUE(Press("UI/SkinTypes/Content/Close"));
  // The quit handler is called by hand while the world still exists; the folder name is then
  // copied out, because gw->dataDir goes away with gw.
  MainMenu::Instance->OnApplicationQuit();
  const std::string dir = gw->dataDir;
  // make_unique in Boot builds the new world before the assignment would destroy the old one.
  // Without this reset both would exist for a moment on the same folder.
  gw.reset();

  Boot(dir);
  EXPECT_EQ(G().cur_skin[0], 3);
  EXPECT_EQ(G().cur_skin[1], 9);
  EXPECT_EQ(MainPlayer::player()->cur_bodyID, 3);
  EXPECT_EQ(MainPlayer::player()->cur_ballID, 9);
  EXPECT_EQ(G().cur_skin_tab, 1);
  // cur_skin_tab is already 1, so Open presses no tab button and the ball list seen next was
  // brought up by the screen itself.
  Open(1);
  EXPECT_TRUE(Shown(UIManager::id::SkinBall));
  EXPECT_NEAR(menu->scroll_ball->verticalNormalizedPosition(), 0.5f, 1e-3f);
  EXPECT_EQ(Case(1, 9).text->text(), Term("InUse"));
}

// The body list shrinks away for a moment after Close; a tap on a locked case then used to
// dress the runner in that skin, and the run that followed was played in it.
TEST_F(SkinScreen, ATapOnTheClosingScreenDressesTheRunnerInNoLockedSkin) {
  Open(0);
  const int locked = FirstSold(0, SkinUnlockType::coins);
  ASSERT_EQ(G().skins_unlock[0][size_t(locked)], 0);
  ASSERT_TRUE(Press("UI/SkinTypes/Content/Close"));
  // No settling time before this tap: Press ran two frames after Close, so the finger lands about
  // 0.03 seconds into a hide that Settle allows 0.5 for.
  ASSERT_TRUE(gw->TapWhereItStands(CasePath(0, locked)));
  GamePlayer& runner = *MainPlayer::player();
  EXPECT_EQ(runner.cur_bodyID, G().cur_skin[0]);
  EXPECT_FALSE(Case(0, locked).selected);
  // The hide must end before Play is pressed. The run then checks that no preview was left to be
  // carried into it.
  gw->Run(Settle);
  ASSERT_TRUE(Press("UI/Play/Content/PlayButton"));
  gw->Run(1.f);
  ASSERT_TRUE(runner.isRun);
  EXPECT_EQ(runner.cur_bodyID, G().cur_skin[0]) << "the run is played in the skin worn";
}
