// The window's frame loop over a started world: real frame times, the pointer from the mouse
// or a touch through the publisher overlay, Esc as the back key, pause while the window has
// no focus or is hidden, drawing, and pacing to the game's frame rate. On the desktop it runs
// as a loop of its own; in the browser each of the page's frame callbacks makes one pass.
#pragma once

#include "app/FramePacer.h"

class ReplayPlayer;
class Renderer;
class Window;
class WindowOverlay;
class World;
struct WindowFrame;

// The world's screen: the picture's size, its safe-area insets and the display's density; a
// picture of a new shape sets the camera's lens again.
void ApplyWindowScreen(World& world, const Window& window, const WindowFrame& frame);

// The loop's state between passes.
class WindowLoopState {
 public:
  // seconds: when positive, the loop ends that many wall-clock seconds after construction. With
  // a replay, its frames take the place of the real frame times, the screen and the pointer,
  // and the loop ends with them.
  WindowLoopState(Window& window, Renderer& renderer, WindowOverlay& overlay, World& world, double seconds,
                  ReplayPlayer* replay = nullptr);
  // One pass: events, then a frame drawn unless paused. False once the world asks to quit,
  // the window closes or the time is up; no frame is drawn then.
  bool Pass();
  long frames() const { return frames_; }

 private:
  void Present(const WindowFrame& frame);

  Window& window_;
  Renderer& renderer_;
  WindowOverlay& overlay_;
  World& world_;
  ReplayPlayer* replay_;
  double seconds_;
  double start_;
  double last_;
  bool focused_ = true;
  bool wasDown_ = false;
  bool overlayPress_ = false;
  FramePacer pacer_;
  long frames_ = 0;
};

// Runs passes until the loop ends. Returns the frames drawn.
long RunWindowLoop(Window& window, Renderer& renderer, WindowOverlay& overlay, World& world, double seconds,
                   ReplayPlayer* replay = nullptr);
