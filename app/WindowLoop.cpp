#include "app/WindowLoop.h"

#include "app/Autoplay.h"
#include "app/Window.h"
#include "app/WindowBack.h"
#include "app/WindowOverlay.h"
#include "app/gl/Renderer.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "presentation/CameraManager.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

void ApplyWindowScreen(World& world, const Window& window, const WindowFrame& f) {
  const bool reshaped = f.width != world.screen.width || f.height != world.screen.height;
  world.screen.width = f.width;
  world.screen.height = f.height;
  world.screen.dpi = window.Dpi();
  window.SafeInsets(f, world.screen.safeTop, world.screen.safeBottom);
  Log::Info("screen %dx%d at %.0f dpi", f.width, f.height, double(world.screen.dpi));
  // A picture of another shape (a phone's browser filling a taller screen, a turned phone)
  // takes the 3D view's lens and the UI's scaling for its shape.
  if (reshaped && CameraManager::Instance) CameraManager::Instance->UpdateCameraResolution();
}

WindowLoopState::WindowLoopState(Window& window, Renderer& renderer, WindowOverlay& overlay, World& world,
                                 double seconds, ReplayPlayer* replay)
    : window_(window),
      renderer_(renderer),
      overlay_(overlay),
      world_(world),
      replay_(replay),
      seconds_(seconds),
      start_(FramePacer::Now()),
      last_(start_) {}

bool WindowLoopState::Pass() {
  if (world_.quitRequested) return false;
  const Window::Events ev = window_.Poll();
  if (ev.quit) world_.quitRequested = true;
  if (ev.escape && WindowBack::Press()) world_.quitRequested = true;
  if (ev.focusLost && focused_) {
    focused_ = false;
    world_.audio().SetMuted(true);
  }
  if (ev.focusGained && !focused_) {
    focused_ = true;
    world_.audio().SetMuted(false);
    last_ = FramePacer::Now();  // the time away is not game time
  }
  if (seconds_ > 0.0 && FramePacer::Now() - start_ >= seconds_) return false;
  if (world_.quitRequested) return false;
  if (!focused_) {
    window_.Wait(100);
    return true;
  }
  const WindowFrame frame = window_.Frame();
  if (replay_) {
    float delta = 0.f;
    if (!replay_->Next(world_, delta)) return false;
    world_.Frame(delta);
    Present(frame);
    return true;
  }
  if (ev.resized || frame.width != world_.screen.width || frame.height != world_.screen.height)
    ApplyWindowScreen(world_, window_, frame);
  window_.CapPixelRatio(world_.screen.maxPixelRatio);
  // A press the overlay takes is held back from the game until the finger lifts. The bot's
  // finger goes the same way as the window's and sees the notices drawn over the game.
  Autoplay* bot = Autoplay::Instance;
  if (bot) bot->noticeOk = overlay_.ConsentOk(world_, frame);
  const Vec2 pointer = bot ? bot->finger().pixels : frame.ToPicture(window_.pointerPixels());
  const bool down = bot ? bot->finger().down : window_.pointerDown();
  if (down && !wasDown_) overlayPress_ = overlay_.Press(world_, pointer, frame);
  if (!down) overlayPress_ = false;
  wasDown_ = down;
  world_.input.SetPointer(down && !overlayPress_ && !overlay_.BlocksGame(world_), pointer);

  // The part of a frame's time below the quantum is carried to the next frame, not lost: a fast
  // loop (a hidden window) would otherwise stand still.
  const float delta = Clock::Quantise(FramePacer::Now() - last_);
  world_.Frame(delta);
  if (ReplayRecorder* r = ReplayRecorder::Instance) r->FrameEnded();
  last_ += delta;
  Present(frame);
  return true;
}

void WindowLoopState::Present(const WindowFrame& frame) {
  renderer_.Draw(world_, frame);
  overlay_.Draw(renderer_, world_, frame);
  window_.Swap();
  ++frames_;
  pacer_.EndFrame(world_.screen);
}

long RunWindowLoop(Window& window, Renderer& renderer, WindowOverlay& overlay, World& world, double seconds,
                   ReplayPlayer* replay) {
  WindowLoopState loop(window, renderer, overlay, world, seconds, replay);
  while (loop.Pass()) {
  }
  return loop.frames();
}
