// The window's frame loop paces itself to the game's frame rate and carries its screen-sleep
// setting to the display, under SDL's offscreen driver (which never paces by vsync).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>

#include "app/WindowLoop.h"
#include "app/WindowOverlay.h"
#include "app/gl/GLApi.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "tests/app/WindowFixture.h"

namespace {

class WindowLoop : public WindowFixture {};

}  // namespace

TEST_F(WindowLoop, PacesToTheTargetFrameRateAndTheSleepSettingDrivesTheScreensaver) {
  const struct {
    int rate;
    bool neverSleep;
    double seconds;
    long frames;
  } cases[] = {{30, true, 2.0, 60}, {60, false, 1.0, 60}, {20, true, 1.5, 30}};
  for (const auto& c : cases) {
    World w;
    w.screen.targetFrameRate = c.rate;
    w.screen.neverSleep = c.neverSleep;
    WindowOverlay overlay;
    const long frames = RunWindowLoop(*window_, *renderer_, overlay, w, c.seconds);
    EXPECT_NEAR(double(frames), double(c.frames), 0.08 * double(c.frames) + 1.0) << c.rate << " a second";
    EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, !c.neverSleep) << c.rate << " a second";
  }
}

// An unpaced loop (the game's loading screen) is held to the pace the frames are drawn at: a
// swap that presents nothing must still hand each frame over, or the loop queues thousands
// of undrawn frames that a later wait (an upload, a read-back) then sits through.
TEST_F(WindowLoop, AnUnpacedLoopLeavesNoFramesQueuedBehindIt) {
  World w;
  w.screen.targetFrameRate = 0;
  GameObject& o = w.CreateObject("Cover", &w.CreateObject("Canvas").AddComponent<Canvas>().gameObject().transform);
  UIRect::Of(o).Stretch();
  o.AddComponent<Image>().color = Vec4(0.2f, 0.5f, 0.9f, 1.f);
  WindowOverlay overlay;
  const long frames = RunWindowLoop(*window_, *renderer_, overlay, w, 0.5);
  const auto start = std::chrono::steady_clock::now();
  gl::Finish();
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(waited, 0.1) << frames << " frames in 0.5 s";
}

// A display that reports no density (this driver, a browser) still steers by the finger's
// travel: the same drag in window units at pixel ratios 1 and 3 gives the same steering.
TEST_F(WindowLoop, AnUnreportedDensityCountsPerWindowUnitAtEveryPixelRatio) {
  EXPECT_FLOAT_EQ(window_->Dpi(), Window::UnreportedDpi) << "offscreen: one drawable pixel per window unit";
  EXPECT_FLOAT_EQ(Window::Density(401.f, 390, 1170), 401.f) << "a reported density is the drawable's";
  const float dragUnits = 2.f, speed = 600.f;
  const float at1 = dragUnits * 1.f * speed / Window::Density(0.f, 390, 390);
  for (const int ratio : {2, 3}) {
    const float steer = dragUnits * float(ratio) * speed / Window::Density(0.f, 390, 390 * ratio);
    EXPECT_FLOAT_EQ(steer, at1) << "ratio " << ratio;
  }
}
