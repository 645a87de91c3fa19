// The game in a window: the window and its renderer opened, the game started, the frame loop
// (app/WindowLoop.h), then the screenshot of the command line and the game's quit. In the
// browser main() returns into the page, whose frame callback then makes the loop's passes.
#include <cstdio>
#include <memory>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/Game.h"
#include "app/Window.h"
#include "app/WindowLoop.h"
#include "app/WindowOverlay.h"
#include "app/gl/Renderer.h"
#include "app/gl/Screenshot.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "replay/ReplayPlayer.h"
#include "scene/GameScenes.h"

namespace {

constexpr int DefaultWidth = 540;
constexpr int DefaultHeight = 960;

// Everything the loop works on, held on the heap: in the browser it outlives main().
struct WindowSession {
  explicit WindowSession(const CommandLine& l) : line(l), scratch(l) {}
  CommandLine line;
  ReplayScratch scratch;  // a replay's data folder, gone with the session
  ReplayPlayer replay;
  Window window;
  Renderer renderer;
  WindowOverlay overlay;
  std::unique_ptr<World> world;
  std::unique_ptr<WindowLoopState> loop;  // the browser's; the desktop runs its loop at once
  FramePacer pacer;                        // the browser's: which frame callbacks make a frame
  std::string screenshot;
};

int FinishSession(WindowSession& s) {
  int code = 0;
  if (!s.screenshot.empty()) {
    // The back buffer is undefined after a swap, so the last state is drawn once more.
    const WindowFrame frame = s.window.Frame();
    s.renderer.Draw(*s.world, frame);
    s.overlay.Draw(s.renderer, *s.world, frame);
    std::string error;
    if (!Screenshot::WritePng(frame, s.screenshot, &error)) {
      Log::Warning("%s", error.c_str());
      code = 1;
    }
  }
  QuitGame(*s.world);
  if (!s.line.replay.empty() && !ReplayEnded(s.line, s.replay)) code = 1;
  return code;
}

#ifdef __EMSCRIPTEN__
WindowSession* browserSession = nullptr;

// The page's frame callback, at the display's rate: a pass at the game's frame rate. When the
// loop ends the game quits (and saves); the session is kept, so the page goes on showing the
// last picture.
void BrowserFrame(void* session) {
  auto& s = *static_cast<WindowSession*>(session);
  if (!s.pacer.Due(s.world->screen, FramePacer::Now())) return;
  if (s.loop->Pass()) return;
  emscripten_cancel_main_loop();
  FinishSession(s);
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page calls this when it is hidden or left (a reload, another app, a closed tab): a
// hidden page may never be shown again, so it saves as a quit would.
extern "C" EMSCRIPTEN_KEEPALIVE void ez_page_hidden() {
  if (browserSession && browserSession->world) SaveGame(*browserSession->world);
}

// Every GL object went with a lost context; once the browser gives it back a new renderer in
// the same place makes them again, and the loop draws with it from the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void ez_context_restored() {
  if (!browserSession || !browserSession->world) return;
  WindowSession& s = *browserSession;
  std::destroy_at(&s.renderer);
  std::construct_at(&s.renderer);
  if (!s.renderer.Init(s.world->localization().AllTexts()))
    Log::Warning("the renderer did not start again on the restored GL context");
  else
    Log::Info("GL context restored");
}
#endif

int RunWindow(const CommandLine& line) {
  auto s = std::make_unique<WindowSession>(line);
  switch (s->window.Open("Endzone Dash", DefaultWidth, DefaultHeight)) {
    case Window::OpenResult::Ok:
      break;
    case Window::OpenResult::NoDisplay:
      std::fprintf(stderr, "endzone: no display to open a window on (%s); use --headless to run without one\n",
                   s->window.error());
      return 1;
    case Window::OpenResult::NoContext:
      std::fprintf(stderr, "endzone: %s\n", s->window.error());
      return 1;
  }
  // The world first: its language tables name the characters the font atlas bakes.
  WorldOptions options = ToWorldOptions(line);
  if (!line.replay.empty() && !PrepareReplay(line, s->scratch, s->replay, options)) return 1;
  s->world = std::make_unique<World>(options);
  if (!s->renderer.Init(s->world->localization().AllTexts())) {
    std::fprintf(stderr, "endzone: the renderer cannot start on this GL context\n");
    return 1;
  }
  ApplyWindowScreen(*s->world, s->window, s->window.Frame());
  if (!StartGame(*s->world, line, line.replay.empty() ? nullptr : &s->replay.file().start)) return 1;
  s->screenshot = line.screenshot;
  const double seconds = line.seconds.value_or(-1.0);
  ReplayPlayer* replay = line.replay.empty() ? nullptr : &s->replay;
#ifdef __EMSCRIPTEN__
  s->loop = std::make_unique<WindowLoopState>(s->window, s->renderer, s->overlay, *s->world, seconds, replay);
  browserSession = s.get();
  // Frame rate 0: the browser calls back once per display frame.
  emscripten_set_main_loop_arg(BrowserFrame, s.release(), 0, false);
  return 0;
#else
  RunWindowLoop(s->window, s->renderer, s->overlay, *s->world, seconds, replay);
  return FinishSession(*s);
#endif
}
