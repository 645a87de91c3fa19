// The menu's season events, its buttons and the progress line it draws.
#include <gtest/gtest.h>

#include "app/WindowBack.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "flow/LevelManager.h"
#include "meta/MainMenu.h"
#include "meta/NewCountryLogic.h"
#include "meta/ProgressLogic.h"
#include "meta/UpgradeLogic.h"
#include "run/IngameLogic.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "scene/ScenesManager.h"
#include "state/GameData.h"
#include "tests/flow/GameWorld.h"

using namespace flowtest;

// The cases stand on both sides of each edge. Halloween covers days 283 to 309 with both ends
// included. Christmas runs over the new year, from day 341 to the end of the year and on through
// day 9, so it can't be tested as one range of rising numbers.
TEST(MainMenuEvents, WindowBoundsByDayOfYear) {
  const struct {
    int day;
    bool halloween, christmas;
  } cases[] = {{282, false, false}, {283, true, false}, {309, true, false}, {310, false, false},
               {340, false, false}, {341, false, true}, {366, false, true}, {1, false, true},
               {9, false, true},    {10, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(MainMenu::InHalloweenWindow(c.day), c.halloween) << c.day;
    EXPECT_EQ(MainMenu::InChristmasWindow(c.day), c.christmas) << c.day;
  }
  // The limit itself still keeps the event: a draw of 60 passes and 60.001 does not.
  EXPECT_TRUE(MainMenu::EventDrawKeeps(60.f));
  EXPECT_TRUE(MainMenu::EventDrawKeeps(0.f));
  EXPECT_FALSE(MainMenu::EventDrawKeeps(60.001f));
}

namespace {

struct EventRun {
  int on = 0;
  int visits = 0;
};

// Menu visits over many seeds on one date: how often each event was on.
std::pair<EventRun, EventRun> Visits(const char* date) {
  EventRun h, c;
  // Each seed gets its own world, so the thirty visits are separate draws on the same date and one
  // visit's flags are not counted in the next.
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    GameWorldOptions o;
    o.date = date;
    o.seed = seed;
    GameWorld gw(o);
    gw.LoadGameScene();
    MainMenu::Instance->CheckHalloween();
    MainMenu::Instance->CheckChristmas();
    h.on += GameData::data->GoHalloween;
    c.on += GameData::data->GoChristmas;
    ++h.visits;
    ++c.visits;
  }
  return {h, c};
}

}  // namespace

// At sixty percent, 18 of the 30 visits are expected. The accepted range is wide, 9 to 29, so it
// shows that the event is sometimes on and sometimes off rather than measuring the rate closely.
// Outside the window not a single visit may have it on.
TEST(MainMenuEvents, InsideTheWindowTheEventIsOnForAboutSixtyPercentOfVisits) {
  const struct {
    const char* date;  // 2026 has 365 days; 2028 is a leap year
    bool halloween, christmas;
  } cases[] = {{"2026-10-09", false, false}, {"2026-10-10", true, false}, {"2026-11-05", true, false},
               {"2026-11-06", false, false}, {"2026-12-06", false, false}, {"2026-12-07", false, true},
               {"2027-01-09", false, true},  {"2027-01-10", false, false}, {"2028-10-09", true, false},
               {"2028-12-06", false, true}};
  // The dates test the conversion to a day of the year. October 10 is day 283 in 2026, but the
  // leap day in 2028 moves day 283 to October 9, and day 341 from December 7 to December 6.
  for (const auto& c : cases) {
    const auto [h, x] = Visits(c.date);
    if (c.halloween) {
      EXPECT_GT(h.on, 8) << c.date;
      EXPECT_LT(h.on, h.visits) << c.date;
    } else {
      EXPECT_EQ(h.on, 0) << c.date;
    }
    if (c.christmas) {
      EXPECT_GT(x.on, 8) << c.date;
      EXPECT_LT(x.on, x.visits) << c.date;
    } else {
      EXPECT_EQ(x.on, 0) << c.date;
    }
  }
}

// The gift doesn't depend on whether the draw turns the event on, so several seeds must all give
// skin 21 of kind 1, both unlocked and equipped.
TEST(MainMenuEvents, TheHalloweenGiftIsMadeOncePerInstallationWhateverTheDraw) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    GameWorldOptions o;
    o.date = "2026-10-20";
    o.seed = seed;
    GameWorld gw(o);
    gw.LoadGameScene();
    GameData& g = *GameData::data;
    MainMenu::Instance->CheckHalloween();
    EXPECT_EQ(g.skins_unlock[1][21], 1);
    EXPECT_EQ(g.cur_skin[1], 21);
    EXPECT_EQ(gw.world->settings.GetInt("GoHalloween"), 1);
    // A later visit does not give it again.
    g.cur_skin[1] = 4;
    // The unlock is taken away as well as the equipped skin, so a second gift would show in either
    // value. What holds it back must then be something other than owning the skin, such as the
    // GoHalloween key checked above.
    g.skins_unlock[1][21] = 0;
    MainMenu::Instance->CheckHalloween();
    EXPECT_EQ(g.cur_skin[1], 4);
    EXPECT_EQ(g.skins_unlock[1][21], 0);
  }
  // Christmas only marks the key.
  GameWorldOptions o;
  o.date = "2026-12-24";
  GameWorld gw(o);
  gw.LoadGameScene();
  MainMenu::Instance->CheckChristmas();
  EXPECT_EQ(gw.world->settings.GetInt("GoChristmas"), 1);
  // The equipped skin of kind 1 stays at 0, unlike after the Halloween check, which equips 21.
  EXPECT_EQ(GameData::data->cur_skin[1], 0);
}

namespace {

// Every test starts from the opened menu and taps real buttons by their path. The world is a
// member, so each test gets a new one.
class MenuFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    gw_.LoadGameScene();
    gw_.Run(1.5f);  // the menu opens one second after the load report
  }
  bool Shown(UIManager::id id) { return UIManager::Screen(id)->shown(); }
  // A failed ASSERT returns from this helper only. The calling test carries on, and its later
  // checks may fail just because the tap never landed.
  void Press(const char* path) {
    gw_.Run(0.5f);
    ASSERT_TRUE(gw_.world->ui().Press(path)) << path;
    gw_.Run(2.f / 60.f);  // the tap's press and release
  }
  GameWorld gw_;
};

}  // namespace

// The menu is left and brought back in three ways: by a direct ShowMenuHud call, by each screen's
// close button and by the back key. The cross promotion goes off when Settings covers the menu and
// comes on again with it. Starting a run is tested last because it leaves the menu for good.
TEST_F(MenuFlow, ButtonsLeaveTheMenuAndShowMenuHudBringsItBack) {
  ASSERT_TRUE(Shown(UIManager::id::MainMenu));
  ASSERT_TRUE(Shown(UIManager::id::Play));
  ASSERT_TRUE(Shown(UIManager::id::ProgressLine));
  ASSERT_TRUE(Shown(UIManager::id::GameCurrency));
  const Services& services = gw_.world->services();
  EXPECT_TRUE(services.bannerVisible());
  EXPECT_TRUE(services.gameInteractable());
  EXPECT_TRUE(services.crossPromoVisible());

  Press("UI/MainMenu/Content/Settings");
  EXPECT_FALSE(services.crossPromoVisible());
  EXPECT_TRUE(Shown(UIManager::id::Settings));
  EXPECT_FALSE(Shown(UIManager::id::MainMenu));
  EXPECT_FALSE(Shown(UIManager::id::Play));
  EXPECT_FALSE(Shown(UIManager::id::ProgressLine));
  EXPECT_FALSE(Shown(UIManager::id::GameCurrency));
  MainMenu::Instance->ShowMenuHud();
  EXPECT_TRUE(Shown(UIManager::id::MainMenu));
  EXPECT_TRUE(Shown(UIManager::id::GameCurrency));
  EXPECT_TRUE(services.crossPromoVisible());

  // Each covering screen has a way back: its close button, or the back key pressing it.
  const struct {
    const char* open;
    UIManager::id screen;
    // Null in the back key rows, where it is never passed to Press because the loop takes the
    // other branch.
    const char* close;
    bool backKey;
  } covers[] = {{"UI/MainMenu/Content/Settings", UIManager::id::Settings, "UI/Settings/Content/Close", false},
                {"UI/MainMenu/Content/Settings", UIManager::id::Settings, nullptr, true},
                {"UI/MainMenu/Content/Shop", UIManager::id::Shop, "UI/Shop/Content/Close", false},
                {"UI/MainMenu/Content/Shop", UIManager::id::Shop, nullptr, true},
                {"UI/MainMenu/Content/Skins", UIManager::id::SkinTypes, "UI/SkinTypes/Content/Close", false},
                {"UI/MainMenu/Content/Skins", UIManager::id::SkinTypes, nullptr, true}};
  for (const auto& c : covers) {
    // Each pass opens its screen from a button on the menu, so it relies on the pass before having
    // brought the menu back.
    Press(c.open);
    EXPECT_TRUE(Shown(c.screen)) << c.open;
    EXPECT_FALSE(Shown(UIManager::id::MainMenu)) << c.open;
    EXPECT_FALSE(Shown(UIManager::id::Play)) << c.open;
    EXPECT_FALSE(Shown(UIManager::id::GameHUD)) << c.open;
    if (c.backKey) {
      // A false result means the key was used up by closing the screen, and true means the game
      // should quit. The quit case is checked after the loop, once nothing covers the menu.
      EXPECT_FALSE(WindowBack::Press()) << "the back key on " << c.open << " does not quit";
    } else {
      Press(c.close);
    }
    EXPECT_FALSE(Shown(c.screen)) << c.open;
    EXPECT_TRUE(Shown(UIManager::id::MainMenu)) << c.open;
    EXPECT_TRUE(Shown(UIManager::id::Play)) << c.open;
  }
  EXPECT_TRUE(WindowBack::Press()) << "the back key on the menu quits";

  // With the block set, the tap still reaches the button, since Press asserts that, but the menu
  // must stay. The same tap works once the block is lifted.
  MainMenu::Instance->blockStart = true;
  Press("UI/Play/Content/PlayButton");
  EXPECT_TRUE(Shown(UIManager::id::MainMenu));
  MainMenu::Instance->blockStart = false;
  Press("UI/Play/Content/PlayButton");
  EXPECT_FALSE(Shown(UIManager::id::MainMenu));
  EXPECT_FALSE(Shown(UIManager::id::GameCurrency));
  EXPECT_FALSE(Shown(UIManager::id::ProgressLine));
}

// With current at 0, marker 0 is the current one and the other eight are coming. With 6, markers 0
// to 5 are passed, 6 is current, and 7 and 8 are coming. Only the current marker's animator may be
// in the active state.
TEST_F(MenuFlow, ProgressLineMarksPassedCurrentAndComingLevels) {
  ProgressLogic& p = *ProgressLogic::Instance;
  for (int current : {0, 6}) {
    GameData::data->cur_season_lvl_id = current;
    p.PrepareProgress();
    ASSERT_EQ(p.anim_progress.size(), 9u);
    for (int i = 0; i < 9; ++i) {
      const SpriteLook& want = i < current ? p.spr_progress[0] : i == current ? p.spr_progress[1] : p.spr_progress[2];
      EXPECT_EQ(p.img_progress[size_t(i)]->color, want.color) << current << " marker " << i;
      EXPECT_EQ(p.anim_progress[size_t(i)]->GetCurrentStateInfo(0).IsName("active"), i == current);
    }
    const Vec4 passed = p.spr_icons[3].color;
    // The first icon turns to the passed colour once three levels are behind, the second after
    // six. So neither has it at 0 and both have it at 6, while the third doesn't have it in either
    // case.
    EXPECT_EQ(p.img_icons[0]->color == passed, current > 2);
    EXPECT_EQ(p.img_icons[1]->color == passed, current > 5);
    EXPECT_NE(p.img_icons[2]->color, passed);
  }
  EXPECT_TRUE(p.obj_progress[0]->activeSelf());
  EXPECT_FALSE(p.obj_progress[1]->activeSelf());
  // The flags: season 0 is the us, season 1 canada; the world's flag shows the current one.
  EXPECT_EQ(p.img_worlds[0]->color, p.spr_countries[0].color);
  EXPECT_EQ(p.img_worlds[1]->color, p.spr_countries[1].color);
  EXPECT_EQ(p.GetNewCountry().color, p.spr_countries[1].color);
  EXPECT_EQ(p.mat_flag->GetTexture("_MainTex"), p.tex_flags[0].get());
}

TEST_F(MenuFlow, ANewCountryShowsForTwoAndAHalfSecondsThenTheRankCheck) {
  GameData& g = *GameData::data;
  // The ninth level of season 0 was won.
  g.seasons_done[0] = true;
  g.prev_seasons[0] = 0;
  g.prev_season_index = 1;
  // The markers are numbered 0 to 8, so 9 stands past the last of them.
  g.cur_season_lvl_id = 9;
  g.NewCountry = true;
  // The flags are set by hand while the menu is already open, so it is hidden and shown again to
  // make Show act on them.
  MainMenu::Instance->Hide();
  MainMenu::Instance->Show();
  gw_.Run(0.2f);
  // The flag is cleared as soon as the screen is up, so the same country isn't announced again on
  // the next visit.
  EXPECT_FALSE(g.NewCountry);
  EXPECT_TRUE(Shown(UIManager::id::NewCountry));
  EXPECT_FALSE(Shown(UIManager::id::MainMenu));
  // The picture is the next country of the line still drawn for the season just finished.
  EXPECT_EQ(NewCountryLogic::Instance->img_lvl->color, ProgressLogic::Instance->spr_countries[1].color);
  EXPECT_EQ(g.cur_season_id, 1);
  EXPECT_EQ(g.next_season_id, 2);
  // This brings the time since Show to 2.4 s, with the screen still up. The next 0.2 s make it 2.6
  // s, so the two checks enclose the 2.5 s limit.
  gw_.Run(2.2f);
  EXPECT_TRUE(Shown(UIManager::id::NewCountry));
  gw_.Run(0.2f);
  EXPECT_FALSE(Shown(UIManager::id::NewCountry));
  EXPECT_TRUE(Shown(UIManager::id::MainMenu));
}

// For a moment after Play the menu's buttons shrink away under the finger. A quick second tap
// on one of them used to open its screen over the run, or buy an upgrade, and Play again began
// the run once more (hearts back to three, a second game start).
TEST(MenuLeavingForARun, AButtonOfTheHidingMenuTakesNoTap) {
  const struct {
    const char* path;
    UIManager::id opens;  // the screen it would open, or Play where it opens none
  } taps[] = {{"UI/Play/Content/PlayButton", UIManager::id::Play},
              {"UI/MainMenu/Content/Shop", UIManager::id::Shop},
              {"UI/MainMenu/Content/Skins", UIManager::id::SkinTypes},
              {"UI/MainMenu/Content/Settings", UIManager::id::Settings},
              {"UI/MainMenu/Content/Upgrades/Upgrade0", UIManager::id::Play}};
  for (const auto& t : taps) {
    SCOPED_TRACE(t.path);
    LogCapture log;
    GameWorld gw;
    World& w = *gw.world;
    gw.LoadGameScene();
    gw.Run(1.5f);  // the menu opens one second after the load report
    GameData& g = *GameData::data;
    // Past the first level, where the upgrade panel shows, with coins enough to buy.
    g.cur_season_lvl_id = 1;
    g.coins = 1000;
    MainMenu::Instance->ShowMenuHud();
    gw.Run(0.5f);
    const int started = w.services().gamesSinceInterstitial();
    ASSERT_TRUE(w.ui().Press("UI/Play/Content/PlayButton"));
    w.Frame(1.f / 60.f);
    w.Frame(1.f / 60.f);
    IngameLogic& run = *IngameLogic::Instance;
    ASSERT_TRUE(MainPlayer::player()->isRun);
    run.DeductHeart();
    // The second tap lands a few hundredths of a second into the hide.
    ASSERT_TRUE(gw.TapWhereItStands(t.path));
    gw.Run(0.5f);
    EXPECT_EQ(w.services().gamesSinceInterstitial(), started + 1) << "one game start";
    EXPECT_EQ(run.heart_count, 2);
    EXPECT_EQ(run.hit_count, 1);
    EXPECT_TRUE(MainPlayer::player()->isRun);
    EXPECT_FALSE(UIManager::Screen(t.opens)->shown());
    EXPECT_EQ(g.lvls[0], 0);
    EXPECT_EQ(g.coins, 1000);
  }
}
