// The real game drawn under SDL's offscreen driver: the world is built with the game's scenes
// and boot as the window runs it, advanced headless to the menu and then into a run, and one
// frame of each is drawn. Guards against a renderer that draws nothing of the game, a run
// that looks like the menu, a Play button away from its layout, Esc quitting mid-run, and a
// results panel whose offer is not where its layout puts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/WindowBack.h"
#include "app/gl/Screenshot.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UISystem.h"
#include "meta/RewardGift.h"
#include "run/GameResults.h"
#include "run/IngameLogic.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "state/GameData.h"
#include "tests/app/WindowFixture.h"

namespace {

class WindowGame : public WindowFixture {
 protected:
  // The game's world opens sound: the null device, unless the caller chose one.
  static void SetUpTestSuite() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    WindowFixture::SetUpTestSuite();
  }

  // Frames of 1/60 s until done() holds; false when it never did within the limit.
  template <class F>
  static bool RunUntil(World& w, F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      w.Frame(1.f / 60.f);
    }
    return done();
  }
  static void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Frame(1.f / 60.f);
  }
  // The game's world on a fresh data folder of that name, as the window runs it, advanced until
  // the menu offers Play; null when it never does.
  std::unique_ptr<World> OpenToMenu(const char* name) {
    const std::string dir = std::string(EZ_BINARY_DIR) + "/" + name;
    std::filesystem::remove_all(dir);
    const ParseResult parsed = ParseCommandLine({"--data-dir", dir});
    if (!parsed.line) return nullptr;
    auto w = std::make_unique<World>(ToWorldOptions(*parsed.line));
    const WindowFrame f = window_->Frame();
    w->screen.width = f.width;
    w->screen.height = f.height;
    if (!StartGame(*w, *parsed.line)) return nullptr;
    const auto playShown = [] {
      const UIAnimation* play = UIManager::Instance ? UIManager::Screen(UIManager::id::Play) : nullptr;
      return play && play->shown();
    };
    if (!RunUntil(*w, playShown, 60 * 20)) return nullptr;
    return w;
  }
  // Play pressed, and a second later the run stopped as a won one ends: the runner stands still,
  // so nothing on the lane can end the run again behind the panels that follow.
  static void PlayToAWin(World& w) {
    Frames(w, 30);
    ASSERT_TRUE(w.ui().Press("UI/Play/Content/PlayButton"));
    Frames(w, 60);
    GamePlayer& runner = *MainPlayer::player();
    runner.isFinished = true;
    runner.SetEnabled(false);
    runner.rb->isKinematic = true;
    IngameLogic::Instance->FinishResult = true;
  }
  void Shoot(World& w, std::vector<uint8_t>& out, const char* png) {
    const WindowFrame f = window_->Frame();
    renderer_->Draw(w, f);
    Screenshot::Read(f, out);
    std::string error;
    EXPECT_TRUE(Screenshot::WritePng(f, std::string(EZ_BINARY_DIR) + "/" + png, &error)) << error;
  }
  // Distinct colours (quantised to 4 bits a channel): a blank or flat picture has one or two.
  static size_t Colours(const std::vector<uint8_t>& px) {
    std::set<int> seen;
    for (size_t i = 0; i + 3 < px.size(); i += 4) seen.insert((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | px[i + 2] >> 4);
    return seen.size();
  }
  // Share of the pixels of a box (image coordinates) within a tolerance of the colour.
  static double Share(const std::vector<uint8_t>& px, int x0, int y0, int x1, int y1, int r, int g, int b) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &px[(size_t(y) * 540 + size_t(x)) * 4];
        if (std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40) ++n;
      }
    return double(n) / double((x1 - x0) * (y1 - y0));
  }
};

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

}  // namespace

TEST_F(WindowGame, TheResultsPanelDrawsItsOfferWhereItsLayoutPutsIt) {
  Log::SetQuiet(true);
  const auto world = OpenToMenu("window_results");
  ASSERT_TRUE(world) << "the menu never offered Play";
  World& w = *world;
  // The run ends won with a landing on the 1.5x circle; the ball is at rest.
  PlayToAWin(w);
  IngameLogic& run = *IngameLogic::Instance;
  run.coins_count = 12;
  run.kicks_count = 3;
  run.hit_count = 1;
  run.heart_count = 2;
  GameData::data->RewardMultiply = 1.5f;
  GameResults::Instance->ShowResults();
  ASSERT_TRUE(RunUntil(w, [] { return GameResults::Instance->isReadyToNext; }, 60 * 6));
  Frames(w, 60);
  std::vector<uint8_t> px;
  Shoot(w, px, "window_game_results.png");
  // Offer: 840x200 reference units centred 620 above the bottom middle, so 420x100 px centred
  // on (270, 650) here, in its orange; the next button below it in dark blue.
  EXPECT_GT(Share(px, 100, 615, 440, 685, 0xf2, 0xa6, 0x23), 0.6) << "the offer's face";
  EXPECT_LT(Share(px, 160, 715, 380, 765, 0xf2, 0xa6, 0x23), 0.1) << "the next button is not orange";
  Log::SetQuiet(false);
}

// After a won level with three keys: the reward gift with its bar a fifth full, then the chest
// game with two chests opened beside closed ones.
TEST_F(WindowGame, TheRewardGiftAndTheChestGameDrawTheirBarAndChests) {
  Log::SetQuiet(true);
  const auto world = OpenToMenu("window_rewards");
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
  Shoot(w, gift, "window_reward_gift.png");
  EXPECT_GT(Colours(gift), 20u) << "the gift is not blank";
  // The bar: 760x90 reference units centred 160 below the middle, so 380x45 px centred on
  // (270, 560); its green fill covers the first fifth.
  EXPECT_GT(Share(gift, 85, 548, 150, 572, 0x3c, 0xc8, 0x5a), 0.6) << "the filled fifth";
  EXPECT_LT(Share(gift, 300, 548, 450, 572, 0x3c, 0xc8, 0x5a), 0.1) << "the rest is empty";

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
  // Chests of 280x230 reference units, 310 and 260 apart around a point 20 below the middle:
  // the middle one (closed) is centred on (270, 490) here, the first (opened) on (115, 360).
  EXPECT_GT(Share(chests, 220, 500, 320, 540, 0x8a, 0x5a, 0x2b), 0.6) << "a closed chest";
  EXPECT_LT(Share(chests, 60, 380, 90, 410, 0x8a, 0x5a, 0x2b), 0.1) << "an opened chest looks different";
  Log::SetQuiet(false);
}
