// The game in a window: the window and its renderer opened, the game started, the frame loop
// (app/WindowLoop.h), then the screenshot of the command line and the game's quit.
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/Window.h"
#include "app/WindowLoop.h"
#include "app/WindowOverlay.h"
#include "app/gl/Renderer.h"
#include "app/gl/Screenshot.h"
#include "engine/Log.h"
#include "replay/ReplayPlayer.h"
#include "scene/GameScenes.h"

namespace {

constexpr int DefaultWidth = 540;
constexpr int DefaultHeight = 960;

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

  WorldOptions options = ToWorldOptions(line);
  ReplayPlayer replay;
  const ReplayScratch scratch(line);
  if (!line.replay.empty() && !PrepareReplay(line, scratch, replay, options)) return 1;
  World world(options);
  ApplyWindowScreen(world, window, window.Frame());
  if (!StartGame(world, line)) return 1;

  WindowOverlay overlay;
  RunWindowLoop(window, renderer, overlay, world, line.seconds.value_or(-1.0), line.replay.empty() ? nullptr : &replay);

  int code = 0;
  if (!line.screenshot.empty()) {
    // The back buffer is undefined after a swap, so the last state is drawn once more.
    const WindowFrame frame = window.Frame();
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
