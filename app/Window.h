// The SDL2 window with its OpenGL ES 3.0 context. One per process; tests open it under the
// offscreen video driver. Events are turned into what the front end acts on: the one pointer
// (mouse button 0 or a touch, touches win over the mouse events SDL synthesises from them),
// Esc, focus, quit and the F11 fullscreen toggle (handled here).
#pragma once

#include <SDL2/SDL.h>

#include "app/WindowFrame.h"

class Window {
 public:
  enum class OpenResult { Ok, NoDisplay, NoContext };

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens a resizable window of the given size with a current GL ES 3.0 context and the GL
  // entry points loaded. NoDisplay: no window system answered (the offscreen driver is used
  // only when asked for through SDL_VIDEODRIVER).
  // error() says why when the result is not Ok.
  OpenResult Open(const char* title, int width, int height);
  const char* error() const { return error_; }

  struct Events {
    bool quit = false;
    bool escape = false;
    bool focusLost = false;
    bool focusGained = false;
    bool resized = false;
  };
  // Drains the event queue. The pointer state is kept across calls (pointerDown(),
  // pointerPixels()); a press and release inside one call reads as down until the next call.
  Events Poll();
  // Blocks until an event arrives or the timeout passes (used while paused); returns at once
  // in the browser.
  void Wait(int milliseconds);

  bool pointerDown() const { return pointerDown_; }
  // Last pointer position in drawable pixels, origin top left.
  Vec2 pointerPixels() const { return pointer_; }

  // The drawable's current size and the portrait picture inside it: 9:16 on the desktop; in
  // the browser a phone's taller screen is filled whole, up to 9:TallestPicture.
  WindowFrame Frame() const;
  static constexpr int TallestPicture = 21;
  // Dots per inch of the drawable's pixels, as the display reports them; a display that
  // reports none (a browser, the offscreen driver) counts UnreportedDpi per window unit, so a
  // finger's travel steers the same at every pixel ratio.
  float Dpi() const;
  static constexpr float UnreportedDpi = 160.f;
  static float Density(float reportedDpi, int windowWidth, int drawableWidth);
  // Picture pixels along the top and bottom edges of the frame that the display's notch and
  // home bar hide (the page's safe-area insets); none on the desktop.
  void SafeInsets(const WindowFrame& frame, int& top, int& bottom) const;
  // The browser's drawing buffer at most `ratio` pixels per CSS pixel (a dense phone screen
  // drawn at its full ratio is slow); the desktop's drawable is the window's.
  void CapPixelRatio(float ratio);
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  void Swap();
  SDL_Window* handle() const { return window_; }

 private:
  Vec2 ToDrawable(float windowX, float windowY) const;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool fullscreen_ = false;
  bool presentsNothing_ = false;  // the offscreen driver: a swap presents nothing
  bool pointerDown_ = false;
  bool releasePending_ = false;
  bool touching_ = false;
  SDL_FingerID finger_ = 0;
  Vec2 pointer_{0.f};
  float pixelRatioCap_ = 0.f;
  char error_[256] = "";
};
