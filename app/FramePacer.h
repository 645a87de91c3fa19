// Paces the window loop to the game's frame rate (Screen::targetFrameRate) and carries the
// game's screen-sleep setting (Screen::neverSleep) to SDL's screensaver switch.
//
// Each frame is due one period after the previous one was due, so the overshoot of every
// sleep does not add up to a slower rate; a loop that fell more than a frame behind counts on
// from now rather than rushing to catch up. A rate of 0 or less does not pace (vsync may).
#pragma once

struct Screen;

class FramePacer {
 public:
  // After a frame is shown: applies the sleep setting when it changed, then waits until the
  // next frame is due.
  void EndFrame(const Screen& screen);
  // In the browser, whose frame callback comes at the display's rate (120 a second on some
  // phones) and cannot be slept in: whether the callback at `now` seconds makes a frame. A
  // callback up to a quarter period early counts as on time, as callbacks jitter about the
  // display's beat.
  bool Due(const Screen& screen, double now);
  // Seconds on the high-resolution counter the loop measures its frames with.
  static double Now();

 private:
  double due_ = 0.0;
  int rate_ = 0;
  int neverSleep_ = -1;  // the setting last applied; -1 before the first frame
};
