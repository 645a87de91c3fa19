// The browser's pacing: of frame callbacks at the display's rate, those that make a frame.
#include <gtest/gtest.h>

#include "app/FramePacer.h"
#include "engine/Input.h"

namespace {

// Frames made in `seconds` by callbacks `hz` times a second, each off the beat by up to
// `jitter` seconds either way (a fixed pattern, so the count is exact).
int FramesMade(int hz, int target, double seconds, double jitter) {
  FramePacer pacer;
  Screen screen;
  screen.targetFrameRate = target;
  int made = 0;
  const int callbacks = int(seconds * hz);
  for (int i = 0; i < callbacks; ++i) {
    const double off = jitter * ((i * 7) % 5 - 2) / 2.0;
    if (pacer.Due(screen, 10.0 + double(i) / hz + off)) ++made;
  }
  return made;
}

TEST(FramePacer, TheBrowserDrawsAtTheTargetRateWhateverTheDisplaysRate) {
  const struct {
    int hz, target;
    double jitter;
    int low, high;  // frames in two seconds
  } cases[] = {
      {60, 60, 0.001, 119, 120},   // every callback
      {120, 60, 0.001, 119, 121},  // every other one, not 240
      {144, 60, 0.0005, 110, 121},
      {90, 60, 0.001, 89, 121},
      {240, 30, 0.001, 59, 61},
      {30, 60, 0.001, 59, 60},    // a slow display: every callback, no catching up
      {120, -1, 0.0, 240, 240},   // unpaced before the game scene loads
  };
  for (const auto& c : cases) {
    const int made = FramesMade(c.hz, c.target, 2.0, c.jitter);
    EXPECT_GE(made, c.low) << c.hz << " Hz at a target of " << c.target;
    EXPECT_LE(made, c.high) << c.hz << " Hz at a target of " << c.target;
  }
}

}  // namespace
