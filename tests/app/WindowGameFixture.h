// The real game's world as the window runs it, on the suite's one 540x960 offscreen window:
// opened on a fresh data folder and advanced headless to the menu, frames of 1/60 s, a drawn
// frame read back (and written as a PNG), and measures of the picture.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/gl/Screenshot.h"
#include "engine/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UISystem.h"
#include "run/GameResults.h"
#include "run/IngameLogic.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "state/GameData.h"
#include "tests/app/WindowFixture.h"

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
  std::unique_ptr<World> OpenToMenu(const char* name, std::vector<std::string> args = {}) {
    const std::string dir = std::string(EZ_BINARY_DIR) + "/" + name;
    std::filesystem::remove_all(dir);
    args.insert(args.end(), {"--data-dir", dir});
    const ParseResult parsed = ParseCommandLine(args);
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
  // A won run's results, settled with the next button live: 12 coins and 3 knock-downs, one
  // heart lost (two stars), the ball on the 1.5x circle.
  static void ResultsOfAWin(World& w) {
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
  }
  // A picture's file name in a language: the English one keeps the plain name other notes cite.
  static std::string InLanguage(const std::string& name, const char* lang) {
    return std::string(lang) == "en" ? name + ".png" : name + "_" + lang + ".png";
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
