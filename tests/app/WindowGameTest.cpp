// The real game drawn under SDL's offscreen driver: the world is built with the game's scenes
// and boot as the window runs it, advanced headless to the menu and then into a run, and one
// frame of each is drawn. Guards against a renderer that draws nothing of the game, a run
// that looks like the menu, a Play button away from its layout, Esc quitting mid-run, and a
// results panel whose offer is not where its layout puts it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowBack.h"
#include "app/WindowLoop.h"
#include "app/WindowOverlay.h"
#include "engine/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "flow/LevelManager.h"
#include "flow/SeasonInfo.h"
#include "meta/RewardGift.h"
#include "meta/SkinCase.h"
#include "meta/SkinsMenu.h"
#include "scene/GameScenes.h"
#include "presentation/ShaderManager.h"
#include "presentation/WeatherManager.h"
#include "run/GameResults.h"
#include "run/IngameLogic.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "state/GameData.h"
#include "state/StaticValues.h"
#include "tests/app/WindowGameFixture.h"

namespace {

TEST_F(WindowGame, TheMenuAndARunDrawDifferentlyWithThePlayButtonWhereItsLayoutPutsIt) {
  Log::SetQuiet(true);
  const auto world = OpenToMenu("window_game");
  ASSERT_TRUE(world) << "the menu never offered Play";
  World& w = *world;
  Frames(w, 90);  // the screens' show animations settle
  std::vector<uint8_t> menu, run;
  Shoot(w, menu, "window_game_menu.png");
  EXPECT_GT(Colours(menu), 20u) << "the menu is not blank";
  // PlayButton: 560x200 reference units centred 300 above the bottom middle of 1080x1920, so
  // 280x100 px centred on (270, 810) here, in its orange (0xf2a623).
  EXPECT_GT(Share(menu, 150, 775, 390, 845, 0xf2, 0xa6, 0x23), 0.6) << "the Play button's face";
  EXPECT_LT(Share(menu, 150, 650, 390, 720, 0xf2, 0xa6, 0x23), 0.1) << "nothing orange above it";
  EXPECT_TRUE(WindowBack::Press()) << "Esc on the menu quits";

  ASSERT_TRUE(w.ui().Press("UI/Play/Content/PlayButton"));
  const auto running = [] { return MainPlayer::player() && MainPlayer::player()->isRun; };
  ASSERT_TRUE(RunUntil(w, running, 60 * 10)) << "the run never began";
  Frames(w, 60);
  Shoot(w, run, "window_game_run.png");
  EXPECT_GT(Colours(run), 20u) << "the run is not blank";
  EXPECT_NE(menu, run);
  EXPECT_LT(Share(run, 150, 775, 390, 845, 0xf2, 0xa6, 0x23), 0.3) << "the Play button is gone in a run";
  EXPECT_FALSE(WindowBack::Press()) << "Esc does not quit a run";
  EXPECT_TRUE(MainPlayer::player()->isRun);
  Log::SetQuiet(false);
}

// The cross-promotion card sits beside the menu's buttons, not on one: a finger aimed at a
// button it covered would open the publisher's page instead (in every language of its label).
TEST_F(WindowGame, TheCrossPromotionCardCoversNoButtonOfTheMenu) {
  Log::SetQuiet(true);
  const auto world = OpenToMenu("window_promo");
  ASSERT_TRUE(world) << "the menu never offered Play";
  World& w = *world;
  w.services().ShowCrossPromo();
  Frames(w, 90);
  const WindowFrame f = window_->Frame();
  // The card is given as drawn (origin bottom left); the buttons' boxes have y down.
  const Rect drawn = WindowOverlay::CrossPromoCard(f);
  const Rect card{Vec2(drawn.min.x, float(f.height) - drawn.max().y), drawn.size};
  int buttons = 0;
  w.ForEachObject([&](const GameObject& o) {
    const Button* b = o.GetComponent<Button>();
    if (!b || !b->isActiveAndEnabled()) return;
    ++buttons;
    const Rect r = w.ui().ScreenRect(*o.GetComponent<UIRect>());
    const Rect both = Rect::Intersect(r, card);
    EXPECT_TRUE(both.size.x <= 0.f || both.size.y <= 0.f) << o.name << " lies under the card";
  });
  EXPECT_GE(buttons, 4) << "Settings, Shop, Skins and Play at least";
  Log::SetQuiet(false);
}

}  // namespace

// In a window the consent notice lies over the Play button. The bot's finger goes through the
// window loop as the mouse would, so the notice takes its taps: it is answered first, and only
// then does a tap reach Play and start the run.
TEST_F(WindowGame, TheBotsFingerMeetsTheConsentNoticeOverPlayBeforePlay) {
  Log::SetQuiet(true);
  const std::string dir = std::string(EZ_BINARY_DIR) + "/window_bot";
  std::filesystem::remove_all(dir);
  const ParseResult parsed = ParseCommandLine({"--data-dir", dir, "--autoplay", "1"});
  ASSERT_TRUE(parsed.line);
  World w(ToWorldOptions(*parsed.line));
  ApplyWindowScreen(w, *window_, window_->Frame());
  ASSERT_TRUE(StartGame(w, *parsed.line));
  const WindowFrame f = window_->Frame();
  // The notice does lie over Play's middle (300 of 1920 reference units above the bottom).
  EXPECT_TRUE(WindowOverlay::ConsentPanel(f).Contains(Vec2(float(f.width) * 0.5f, float(f.height) * 300.f / 1920.f)));
  WindowOverlay overlay;
  const auto running = [] { return MainPlayer::player() && MainPlayer::player()->isRun; };
  int shownAt = -1, answeredAt = -1, runAt = -1;
  for (int slice = 0; slice < 200 && runAt < 0; ++slice) {
    RunWindowLoop(*window_, *renderer_, overlay, w, 0.05);
    const bool up = overlay.ConsentOk(w, f).has_value();
    if (up && shownAt < 0) shownAt = slice;
    if (!up && shownAt >= 0 && answeredAt < 0) answeredAt = slice;
    if (running()) runAt = slice;
  }
  ASSERT_GE(shownAt, 0) << "the menu put the notice up";
  ASSERT_GE(answeredAt, 0) << "the bot answered the notice";
  ASSERT_GE(runAt, 0) << "then Play started the run";
  EXPECT_LT(answeredAt, runAt);
  Log::SetQuiet(false);
}

TEST_F(WindowGame, TheResultsPanelDrawsItsOfferWhereItsLayoutPutsIt) {
  Log::SetQuiet(true);
  const auto world = OpenToMenu("window_results");
  ASSERT_TRUE(world) << "the menu never offered Play";
  World& w = *world;
  ResultsOfAWin(w);
  std::vector<uint8_t> px;
  Shoot(w, px, "window_game_results.png");
  // Offer: 840x200 reference units centred 620 above the bottom middle, so 420x100 px centred
  // on (270, 650) here, in its orange; the next button below it in dark blue.
  EXPECT_GT(Share(px, 100, 615, 440, 685, 0xf2, 0xa6, 0x23), 0.6) << "the offer's face";
  EXPECT_LT(Share(px, 160, 715, 380, 765, 0xf2, 0xa6, 0x23), 0.1) << "the next button is not orange";
  Log::SetQuiet(false);
}

// The skin screen over the menu runner: each tab with its grid, a locked case previewed and an
// unlocked one, in English and in German; every picture is kept for review. A case draws its
// background around its icon, the icon in the skin's colour (a silhouette while locked).
TEST_F(WindowGame, TheSkinScreenDrawsItsTabsAndCasesWithTheirIcons) {
  Log::SetQuiet(true);
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    const auto shot = [&](const char* name) { return InLanguage(std::string("skins/") + name, lang); };
    const auto world = OpenToMenu((std::string("window_skins_") + lang).c_str(), {"--lang", lang});
    ASSERT_TRUE(world) << "the menu never offered Play";
    World& w = *world;
    GameData& g = *GameData::data;
    g.skins_unlock[0][2] = 1;  // an unlocked case beside the one in use
    g.coins = 600;             // enough for the cheapest coin skins, not for the dearer ones
    Frames(w, 30);
    ASSERT_TRUE(w.ui().Press("UI/MainMenu/Content/Skins"));
    Frames(w, 60);
    SkinsMenu& menu = *SkinsMenu::Instance;
    // Pixels of a UI rectangle, shrunk by a margin, in image coordinates.
    struct Box {
      int x0, y0, x1, y1;
    };
    const auto inside = [](const UIRect& r, float margin) {
      const Rect u = r.uiRect();
      return Box{int(u.min.x + margin), int(960.f - (u.min.y + u.size.y) + margin), int(u.min.x + u.size.x - margin),
                 int(960.f - u.min.y - margin)};
    };
    const auto channel = [](float c) { return int(c * 255.f + 0.5f); };
    // The icon's middle holds its colour; the strip of the tile left of the frame its background.
    const auto expectCase = [&](const std::vector<uint8_t>& px, const SkinCase& c, const char* what) {
      const Vec4 icon = c.images[2]->color;
      const Vec4 back = c.images[0]->color;
      const Box ib = inside(c.images[2]->rect(), 12.f);
      const Box tb = inside(c.images[0]->rect(), 1.f);
      EXPECT_GT(Share(px, ib.x0, ib.y0, ib.x1, ib.y1, channel(icon.r), channel(icon.g), channel(icon.b)), 0.5) << what;
      EXPECT_GT(Share(px, tb.x0, tb.y0, tb.x0 + 4, tb.y1, channel(back.r), channel(back.g), channel(back.b)), 0.8) << what;
    };
    const char* dir = "skins";
    std::filesystem::create_directories(std::string(EZ_BINARY_DIR) + "/" + dir);

    std::vector<uint8_t> body, ball, locked, unlocked;
    Shoot(w, body, shot("skins_body_tab").c_str());
    EXPECT_GT(Colours(body), 20u) << "the body tab is not blank";
    expectCase(body, *menu.skinCase[0][0], "the body skin in use");
    expectCase(body, *menu.skinCase[0][2], "an unlocked body skin");

    // A locked coin skin previewed: selected, its price on the live action button.
    ASSERT_TRUE(w.ui().Press("UI/SkinBody/Content/Scroll/Grid/Case3"));
    Frames(w, 30);
    ASSERT_TRUE(menu.skinCase[0][3]->selected);
    Shoot(w, locked, shot("skins_locked_case").c_str());
    expectCase(locked, *menu.skinCase[0][3], "a locked body skin");
    EXPECT_NE(body, locked) << "the preview shows";

    // An unlocked skin tapped: worn at once.
    ASSERT_TRUE(w.ui().Press("UI/SkinBody/Content/Scroll/Grid/Case2"));
    Frames(w, 30);
    ASSERT_EQ(g.cur_skin[0], 2);
    Shoot(w, unlocked, shot("skins_unlocked_case").c_str());
    expectCase(unlocked, *menu.skinCase[0][2], "the unlocked skin now in use");
    EXPECT_NE(locked, unlocked);

    ASSERT_TRUE(w.ui().Press("UI/SkinTypes/Content/Tabs/TabBall"));
    Frames(w, 60);
    Shoot(w, ball, shot("skins_ball_tab").c_str());
    EXPECT_GT(Colours(ball), 20u) << "the ball tab is not blank";
    expectCase(ball, *menu.skinCase[1][0], "the ball in use");
    expectCase(ball, *menu.skinCase[1][1], "a rank ball, locked");
    EXPECT_NE(body, ball);
  }
  Log::SetQuiet(false);
}

// The menu of three seasons, each under another weather: every picture shows its weather's sky
// over its country's road, and the menu's buttons carry their icons where their layout puts them.
TEST_F(WindowGame, TheMenuUnderThreeWeathersOfThreeSeasonsShowsItsSkyAndItsIcons) {
  Log::SetQuiet(true);
  const auto world = OpenToMenu("window_weather");
  ASSERT_TRUE(world) << "the menu never offered Play";
  World& w = *world;
  struct Case {
    int season;
    Weather weather;
    const char* png;
  };
  const Case cases[] = {{0, Weather::day, "window_menu_day_us.png"},
                        {3, Weather::sunset, "window_menu_sunset_egypt.png"},
                        {8, Weather::midnight, "window_menu_midnight_japan.png"}};
  std::vector<Vec3> skies;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.png);
    GameData& g = *GameData::data;
    g.cur_season_id = c.season;
    g.next_season_id = (c.season + 1) % 12;
    g.cur_season_lvl_id = 0;
    LevelManager& levels = *LevelManager::Instance;
    levels.PrepareSeason();
    const auto loaded = [&] {
      return levels.season_cur && levels.loaded_level == StaticValues::GetCurLvlID() && !levels.resourceRequestLvl;
    };
    ASSERT_TRUE(RunUntil(w, loaded, 60 * 10)) << "the season never loaded";
    UIManager::ShowUI(UIManager::id::MainMenu, true);
    UIManager::ShowUI(UIManager::id::Play, true);
    WeatherManager::Instance->SetWeather(c.weather);
    Frames(w, 60);
    const int country = int(levels.season_cur->country);
    EXPECT_EQ(ShaderManager::Instance->mat_fog->GetColor("_UpColor"), ShaderManager::Instance->clr_fogs[size_t(country)]);

    std::vector<uint8_t> px;
    Shoot(w, px, c.png);
    EXPECT_GT(Colours(px), 20u) << "not blank";
    // Settings: 150x150 reference units at (110, 120) from the top left, so 75x75 px centred
    // on (55, 60); its gear, 90 units square, sits 9 units below the button's top: white
    // inside 33..77 x 27..72, the button's blue (0x2b4a7a) at the button's left edge.
    EXPECT_GT(Share(px, 40, 35, 70, 65, 0xff, 0xff, 0xff), 0.3) << "the gear on the Settings button";
    EXPECT_GT(Share(px, 19, 30, 24, 90, 0x2b, 0x4a, 0x7a), 0.8) << "the Settings button's face";
    // Play: 280x100 px centred on (270, 810); its triangle in the left square (68 px from 146).
    EXPECT_GT(Share(px, 150, 790, 200, 830, 0xff, 0xff, 0xff), 0.2) << "the play icon";
    EXPECT_LT(Share(px, 340, 775, 390, 845, 0xff, 0xff, 0xff), 0.2) << "no icon at the label's end";
    // The sky between the rank plate and the horizon.
    Vec3 sky(0.f);
    for (int y = 300; y < 360; ++y)
      for (int x = 200; x < 340; ++x)
        for (int k = 0; k < 3; ++k) sky[k] += float(px[(size_t(y) * 540 + size_t(x)) * 4 + size_t(k)]);
    skies.push_back(sky / float(60 * 140));
  }
  ASSERT_EQ(skies.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = i + 1; j < 3; ++j) {
      const Vec3 d = glm::abs(skies[i] - skies[j]);
      EXPECT_GT(d.x + d.y + d.z, 60.f) << "skies " << i << " and " << j << " look alike";
    }
  EXPECT_GT(skies[0].z, skies[0].x + 30.f) << "a blue day sky";
  EXPECT_LT(skies[2].x + skies[2].y + skies[2].z, 150.f) << "a dark midnight sky";
  Log::SetQuiet(false);
}

// The gift in English and in German; the chest game after it in English only, as the screens'
// test pictures it in both.
TEST_F(WindowGame, TheRewardGiftAndTheChestGameDrawTheirBarAndChests) {
  Log::SetQuiet(true);
  for (const char* lang : {"en", "de"}) {
    SCOPED_TRACE(lang);
    const auto world = OpenToMenu((std::string("window_rewards_") + lang).c_str(), {"--lang", lang});
    ASSERT_TRUE(world) << "the menu never offered Play";
    World& w = *world;
    PlayToAWin(w);
    IngameLogic::Instance->coins_count = 30;
    GameData::data->keys = 3;
    GameResults::Instance->ShowResults();
    ASSERT_TRUE(RunUntil(w, [] { return GameResults::Instance->isReadyToNext; }, 60 * 6));
    ASSERT_TRUE(w.ui().Press("UI/GameResults/Content/Next"));
    ASSERT_TRUE(RunUntil(w, [] { return RewardGift::Instance->isReadyToNext; }, 60 * 3));
    Frames(w, 60);
    std::vector<uint8_t> gift;
    Shoot(w, gift, InLanguage("window_reward_gift", lang).c_str());
    EXPECT_GT(Colours(gift), 20u) << "the gift is not blank";
    // The bar: 760x90 reference units centred 160 below the middle, so 380x45 px centred on
    // (270, 560); its green fill covers the first fifth.
    EXPECT_GT(Share(gift, 85, 548, 150, 572, 0x3c, 0xc8, 0x5a), 0.6) << "the filled fifth";
    EXPECT_LT(Share(gift, 300, 548, 450, 572, 0x3c, 0xc8, 0x5a), 0.1) << "the rest is empty";
    // "Get gift" plays a video: its mark, 120 units across at the left end of the orange offer
    // (840x200 centred 620 above the bottom), so centred on (110, 650) here, in its red.
    EXPECT_GT(Share(gift, 84, 630, 98, 670, 0xed, 0x40, 0x59), 0.5) << "the offer's video mark";
    if (std::string(lang) != "en") continue;

    ASSERT_TRUE(w.ui().Press("UI/RewardGift/Content/Action"));
    ASSERT_TRUE(RunUntil(w, [] { return UIManager::Screen(UIManager::id::BonusGamePreview)->shown(); }, 60));
    Frames(w, 30);
    ASSERT_TRUE(w.ui().Press("UI/BonusGamePreview/Content/Open"));
    Frames(w, 30);
    // A press lands on the next frame.
    ASSERT_TRUE(w.ui().Press("UI/BonusGameChests/Content/Chests/Chest0"));
    Frames(w, 2);
    ASSERT_TRUE(w.ui().Press("UI/BonusGameChests/Content/Chests/Chest8"));
    Frames(w, 60);
    std::vector<uint8_t> chests;
    Shoot(w, chests, "window_chest_game.png");
    EXPECT_GT(Colours(chests), 20u) << "the chest game is not blank";
    EXPECT_NE(gift, chests);
    // Chests of 260x210 reference units, 284 and 234 apart around a point 30 below the middle:
    // the middle one (closed) is centred on (270, 495) here, the first (opened) on (128, 378). The
    // closed one shows its lid's wood in its upper third, the opened one its lid tipped back.
    EXPECT_GT(Share(chests, 220, 465, 320, 485, 0xbd, 0x75, 0x33), 0.4) << "a closed chest (round its bands and lock)";
    EXPECT_LT(Share(chests, 78, 348, 178, 368, 0xbd, 0x75, 0x33), 0.1) << "an opened chest looks different";
  }
  Log::SetQuiet(false);
}

// The notice is answered once: the next launch's menu leaves Play free, and the Privacy button
// of the settings puts the notice up again for a new answer.
TEST_F(WindowGame, TheConsentNoticeIsAskedOnceAndPrivacyAsksAgain) {
  Log::SetQuiet(true);
  const WindowFrame f = window_->Frame();
  WindowOverlay overlay;
  {
    const auto world = OpenToMenu("window_consent");
    ASSERT_TRUE(world) << "the menu never offered Play";
    ASSERT_TRUE(overlay.ConsentOk(*world, f)) << "a first launch asks";
    EXPECT_TRUE(overlay.Press(*world, *overlay.ConsentOk(*world, f), f));
    QuitGame(*world);
  }
  const std::string dir = std::string(EZ_BINARY_DIR) + "/window_consent";
  const ParseResult parsed = ParseCommandLine({"--data-dir", dir});
  ASSERT_TRUE(parsed.line);
  World w(ToWorldOptions(*parsed.line));
  ApplyWindowScreen(w, *window_, f);
  ASSERT_TRUE(StartGame(w, *parsed.line));
  ASSERT_TRUE(RunUntil(w, [] { return UIManager::Instance && UIManager::Screen(UIManager::id::Play)->shown(); }, 60 * 20));
  Frames(w, 60);
  EXPECT_FALSE(overlay.ConsentOk(w, f)) << "answered on the last launch: not asked again";
  ASSERT_TRUE(w.ui().Press("UI/MainMenu/Content/Settings"));
  Frames(w, 60);
  ASSERT_TRUE(w.ui().Press("UI/Settings/Content/Panel/Privacy"));
  Frames(w, 4);
  EXPECT_EQ(w.services().consentSettingsShows(), 1);
  EXPECT_TRUE(overlay.ConsentOk(w, f)) << "Privacy shows the notice again";
  Log::SetQuiet(false);
}
