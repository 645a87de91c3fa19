#include "app/WindowLoop.h"

#include "app/Autoplay.h"
#include "app/FramePacer.h"
#include "app/Window.h"
#include "app/WindowBack.h"
#include "app/WindowOverlay.h"
#include "app/gl/Renderer.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"

void ApplyWindowScreen(World& world, const Window& window, const WindowFrame& f) {
  world.screen.width = f.width;
  world.screen.height = f.height;
  world.screen.dpi = window.Dpi();
}

long RunWindowLoop(Window& window, Renderer& renderer, WindowOverlay& overlay, World& world, double seconds) {
  const double start = FramePacer::Now();
  double last = start;
  bool focused = true;
  bool wasDown = false, overlayPress = false;
  FramePacer pacer;
  long frames = 0;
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
      last = FramePacer::Now();  // the time away is not game time
    }
    if (seconds > 0.0 && FramePacer::Now() - start >= seconds) break;
    if (world.quitRequested) break;
    if (!focused) {
      window.Wait(100);
      continue;
    }
    const WindowFrame frame = window.Frame();
    if (ev.resized || frame.width != world.screen.width || frame.height != world.screen.height)
      ApplyWindowScreen(world, window, frame);
    // A press the overlay takes is held back from the game until the finger lifts. The bot's
    // finger goes the same way as the window's and sees the notices drawn over the game.
    Autoplay* bot = Autoplay::Instance;
    if (bot) bot->noticeOk = overlay.ConsentOk(world, frame);
    const Vec2 pointer = bot ? bot->finger().pixels : frame.ToPicture(window.pointerPixels());
    const bool down = bot ? bot->finger().down : window.pointerDown();
    if (down && !wasDown) overlayPress = overlay.Press(world, pointer, frame);
    if (!down) overlayPress = false;
    wasDown = down;
    world.input.SetPointer(down && !overlayPress && !overlay.BlocksGame(world), pointer);

    const double now = FramePacer::Now();
    world.Frame(float(now - last));
    last = now;
    renderer.Draw(world, frame);
    overlay.Draw(renderer, world, frame);
    window.Swap();
    ++frames;
    pacer.EndFrame(world.screen);
  }
  return frames;
}
