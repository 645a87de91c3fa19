#include "app/Window.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/gl/GLApi.h"

#ifdef __EMSCRIPTEN__
// web/page-calls.js
extern "C" void ez_set_pixel_cap(double ratio);
extern "C" double ez_safe_inset(int bottom);
#endif

namespace {
#ifdef __EMSCRIPTEN__
// The browser's WebGL is no library of the process.
void PinGLDriver() {}
#else
// Keeps the GL driver's libraries resident for the life of the process. A driver unloaded at
// exit frees nothing the process still needs, but its allocations, held in its globals, then
// look leaked to sanitizers (reports from modules no longer known).
void PinGLDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        const char* name = info->dlpi_name;
        if (name && (std::strstr(name, "_dri.so") || std::strstr(name, "mesa") || std::strstr(name, "libGL")))
          dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#endif
}  // namespace

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::OpenResult Window::Open(const char* title, int width, int height) {
  // Unless a driver is asked for, only real window systems are tried: SDL would otherwise
  // fall back to its offscreen driver and a player without a display would get an invisible
  // window that runs for ever. Wayland is tried only where a compositor is announced, as its
  // probe prints its own complaint otherwise.
  // The browser has its one driver.
#ifndef __EMSCRIPTEN__
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!(asked && *asked)) {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "wayland,x11,kmsdrm" : "x11,kmsdrm");
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::snprintf(error_, sizeof error_, "%s", SDL_GetError());
    return OpenResult::NoDisplay;
  }
  videoStarted_ = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::snprintf(error_, sizeof error_, "cannot create the window: %s", SDL_GetError());
    return OpenResult::NoContext;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::snprintf(error_, sizeof error_, "cannot create an OpenGL ES 3.0 context: %s", SDL_GetError());
    return OpenResult::NoContext;
  }
  PinGLDriver();
  presentsNothing_ = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
  if (!gl::Load()) {
    std::snprintf(error_, sizeof error_, "the OpenGL ES context lacks entry points");
    return OpenResult::NoContext;
  }
  // Vsync where the driver offers it; the loop paces itself otherwise.
  SDL_GL_SetSwapInterval(1);
  return OpenResult::Ok;
}

Vec2 Window::ToDrawable(float wx, float wy) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  return {wx * float(dw) / float(ww > 0 ? ww : 1), wy * float(dh) / float(wh > 0 ? wh : 1)};
}

Window::Events Window::Poll() {
  Events ev;
  if (releasePending_) pointerDown_ = false;
  releasePending_ = false;
  bool pressed = false;  // went down during this call
  // A release right after a press in the same call is held to the next call, so a click
  // quicker than a frame still reaches the game as one frame down.
  const auto SetDown = [&](bool down) {
    releasePending_ = !down && pressed;
    pressed = pressed || down;
    if (!releasePending_) pointerDown_ = down;
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        ev.quit = true;
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE) ev.escape = true;
        if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
        break;
      case SDL_WINDOWEVENT:
        // A hidden window (a page in a background tab, a minimised window) pauses as one
        // without focus does.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          ev.focusLost = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          ev.focusGained = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ev.resized = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || touching_) break;
        SetDown(e.type == SDL_MOUSEBUTTONDOWN);
        pointer_ = ToDrawable(float(e.button.x), float(e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || touching_) break;
        pointer_ = ToDrawable(float(e.motion.x), float(e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // The first finger down is the pointer until it lifts; other fingers are ignored.
        if (e.type == SDL_FINGERDOWN && !touching_) {
          touching_ = true;
          finger_ = e.tfinger.fingerId;
        }
        if (!touching_ || e.tfinger.fingerId != finger_) break;
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        pointer_ = {e.tfinger.x * float(dw), e.tfinger.y * float(dh)};
        SetDown(e.type != SDL_FINGERUP);
        if (e.type == SDL_FINGERUP) touching_ = false;
        break;
      }
      default:
        break;
    }
  }
  return ev;
}

void Window::Wait(int milliseconds) {
#ifdef __EMSCRIPTEN__
  // The page's next frame callback is the wait: blocking here would hold the events back.
  (void)milliseconds;
#else
  SDL_WaitEventTimeout(nullptr, milliseconds);
#endif
}

WindowFrame Window::Frame() const {
  int dw = 1, dh = 1;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
#ifdef __EMSCRIPTEN__
  return WindowFrame::Fit(dw, dh, TallestPicture);
#else
  return WindowFrame::Fit(dw, dh);
#endif
}

void Window::SafeInsets(const WindowFrame& frame, int& top, int& bottom) const {
  top = bottom = 0;
#ifdef __EMSCRIPTEN__
  // The page's insets are CSS pixels from the canvas's edges; the bars above and below the
  // picture (a screen taller than the tallest picture) already keep it clear of them.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const double scale = double(frame.drawableHeight) / double(wh > 0 ? wh : 1);
  const int barBelow = frame.y;
  const int barAbove = frame.drawableHeight - frame.y - frame.height;
  top = std::max(0, int(ez_safe_inset(0) * scale + 0.5) - barAbove);
  bottom = std::max(0, int(ez_safe_inset(1) * scale + 0.5) - barBelow);
#else
  (void)frame;
#endif
}

void Window::CapPixelRatio(float ratio) {
  if (ratio == pixelRatioCap_) return;
  pixelRatioCap_ = ratio;
#ifdef __EMSCRIPTEN__
  ez_set_pixel_cap(double(ratio));
#endif
}

float Window::Density(float reportedDpi, int windowWidth, int drawableWidth) {
  if (reportedDpi > 0.f) return reportedDpi;
  const float ratio = windowWidth > 0 && drawableWidth > 0 ? float(drawableWidth) / float(windowWidth) : 1.f;
  return UnreportedDpi * ratio;
}

float Window::Dpi() const {
  float ddpi = 0.f;
#ifndef __EMSCRIPTEN__
  // A browser's figure is its nominal 96 per CSS pixel, no measurement: a phone's CSS pixel
  // is nearer a 160th of an inch, as an unreported density counts it.
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || !(ddpi > 0.f)) ddpi = 0.f;
#endif
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  return Density(ddpi, ww, dw);
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void Window::Swap() {
  SDL_GL_SwapWindow(window_);
  // A pbuffer's swap shows nothing and so neither hands the frame to the driver nor waits for
  // it: the frames would pile up unflushed (an unpaced loading screen queues thousands, a
  // gigabyte, and a later upload then waits for all of them to be drawn).
  if (presentsNothing_) gl::Flush();
}
