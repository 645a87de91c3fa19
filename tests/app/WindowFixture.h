// One 540x960 window and its renderer under SDL's offscreen driver, opened once for a suite.
// Where the machine offers no GL ES 3.0 context every test of the suite is skipped with the
// reason. Each test starts at 540x960, whatever size the one before left.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Window.h"
#include "app/gl/Renderer.h"
#include "engine/Localization.h"
#include "engine/World.h"

class WindowFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    skipReason_.clear();  // the suites share these; an earlier suite's reason is not this one's
    window_ = new Window;
    if (window_->Open("test", 540, 960) != Window::OpenResult::Ok) {
      skipReason_ = window_->error();
      return;
    }
    renderer_ = new Renderer;
    // As the game starts it: the atlas holds every glyph of every language's table.
    const std::string texts = World().localization().AllTexts();
    if (!renderer_->Init(texts)) skipReason_ = "the renderer did not start";
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
  }
  // A suite that prepares more checks IsSkipped() after calling this.
  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << "no GL ES 3.0 context: " << skipReason_;
    SDL_SetWindowSize(window_->handle(), 540, 960);
  }

  static inline Window* window_ = nullptr;
  static inline Renderer* renderer_ = nullptr;
  static inline std::string skipReason_;
};
