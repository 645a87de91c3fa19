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
#include "app/WindowLoop.h"
#include "app/WindowOverlay.h"
#include "app/gl/Screenshot.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Services.h"
#include "engine/ui/UISystem.h"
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
  Frames(w, 30);
  ASSERT_TRUE(w.ui().Press("UI/Play/Content/PlayButton"));
  Frames(w, 60);
  // The run ends won with a landing on the 1.5x circle; the ball is at rest and the runner stands
  // still, so nothing on the lane can end the run again behind the panel.
  GamePlayer& runner = *MainPlayer::player();
  runner.isFinished = true;
  runner.SetEnabled(false);
  runner.rb->isKinematic = true;
  IngameLogic& run = *IngameLogic::Instance;
  run.coins_count = 12;
  run.kicks_count = 3;
  run.hit_count = 1;
  run.heart_count = 2;
  run.FinishResult = true;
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
