// The game in a window: real frame times, the pointer from the mouse or a touch, pause while
// the window has no focus, and the screenshot and timed quit of the command line.
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/Window.h"
#include "app/WindowBack.h"
#include "app/WindowOverlay.h"
#include "app/gl/Renderer.h"
#include "app/gl/Screenshot.h"
#include "engine/Log.h"
#include "engine/audio/Audio.h"
#include "scene/GameScenes.h"

namespace {

constexpr int DefaultWidth = 540;
constexpr int DefaultHeight = 960;
// The game asks for 60 frames a second; vsync may not pace the loop (offscreen, some drivers).
constexpr double FrameSeconds = 1.0 / 60.0;

double Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void ApplyScreen(World& world, const Window& window, const WindowFrame& f) {
  world.screen.width = f.width;
  world.screen.height = f.height;
  world.screen.dpi = window.Dpi();
}

}  // namespace

int RunWindow(const CommandLine& line) {
  Window window;
  switch (window.Open("Endzone Dash", DefaultWidth, DefaultHeight)) {
    case Window::OpenResult::Ok:
      break;
    case Window::OpenResult::NoDisplay:
      std::fprintf(stderr, "endzone: no display to open a window on (%s); use --headless to run without one\n",
                   window.error());
      return 1;
    case Window::OpenResult::NoContext:
      std::fprintf(stderr, "endzone: %s\n", window.error());
      return 1;
  }
  Renderer renderer;
  if (!renderer.Init()) {
    std::fprintf(stderr, "endzone: the renderer cannot start on this GL context\n");
    return 1;
  }

  World world(ToWorldOptions(line));
  WindowFrame frame = window.Frame();
  ApplyScreen(world, window, frame);
  if (!StartGame(world, line)) return 1;

  const double start = Now();
  const double seconds = line.seconds.value_or(-1.0);
  double last = start;
  bool focused = true;
  WindowOverlay overlay;
  bool wasDown = false, overlayPress = false;
  while (!world.quitRequested) {
    const Window::Events ev = window.Poll();
    if (ev.quit) world.quitRequested = true;
    if (ev.escape && WindowBack::Press()) world.quitRequested = true;
    if (ev.focusLost && focused) {
      focused = false;
      world.audio().SetMuted(true);
    }
    if (ev.focusGained && !focused) {
      focused = true;
      world.audio().SetMuted(false);
      last = Now();  // the time away is not game time
    }
    if (seconds > 0.0 && Now() - start >= seconds) break;
    if (world.quitRequested) break;
    if (!focused) {
      window.Wait(100);
      continue;
    }
    frame = window.Frame();
    if (ev.resized || frame.width != world.screen.width || frame.height != world.screen.height)
      ApplyScreen(world, window, frame);
    // A press the overlay takes is held back from the game until the finger lifts.
    const Vec2 pointer = frame.ToPicture(window.pointerPixels());
    const bool down = window.pointerDown();
    if (down && !wasDown) overlayPress = overlay.Press(world, pointer, frame);
    if (!down) overlayPress = false;
    wasDown = down;
    world.input.SetPointer(down && !overlayPress && !overlay.BlocksGame(world), pointer);

    const double now = Now();
    world.Frame(float(now - last));
    last = now;
    renderer.Draw(world, frame);
    overlay.Draw(renderer, world, frame);
    window.Swap();

    const double spare = FrameSeconds - (Now() - now);
    if (spare > 0.002) SDL_Delay(Uint32((spare - 0.001) * 1000.0));
  }

  int code = 0;
  if (!line.screenshot.empty()) {
    // The back buffer is undefined after a swap, so the last state is drawn once more.
    frame = window.Frame();
    renderer.Draw(world, frame);
    overlay.Draw(renderer, world, frame);
    std::string error;
    if (!Screenshot::WritePng(frame, line.screenshot, &error)) {
      Log::Warning("%s", error.c_str());
      code = 1;
    }
  }
  QuitGame(world);
  return code;
}
