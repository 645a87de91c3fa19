#include "app/FramePacer.h"

#include <SDL2/SDL.h>

#include "engine/Input.h"

double FramePacer::Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void FramePacer::EndFrame(const Screen& screen) {
  if (int(screen.neverSleep) != neverSleep_) {
    neverSleep_ = int(screen.neverSleep);
    if (screen.neverSleep)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
#ifdef __EMSCRIPTEN__
  // The page's frame callback paces the loop (Due); a wait here would only hold the page up.
  return;
#endif
  const double now = Now();
  if (screen.targetFrameRate <= 0) {
    rate_ = 0;
    return;
  }
  const double period = 1.0 / double(screen.targetFrameRate);
  if (rate_ != screen.targetFrameRate || now - due_ > period) due_ = now;
  rate_ = screen.targetFrameRate;
  due_ += period;
  // Whole milliseconds: a frame that starts a little early or late keeps the rate, as the
  // next one is due from this one's due time.
  const double left = due_ - now;
  if (left >= 0.001) SDL_Delay(Uint32(left * 1000.0));
}

bool FramePacer::Due(const Screen& screen, double now) {
  if (screen.targetFrameRate <= 0) {
    rate_ = 0;
    return true;
  }
  const double period = 1.0 / double(screen.targetFrameRate);
  if (rate_ != screen.targetFrameRate || now - due_ > period) due_ = now;
  rate_ = screen.targetFrameRate;
  if (now < due_ - period * 0.25) return false;
  due_ += period;
  return true;
}
