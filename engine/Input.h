// The one pointer (mouse button 0 or a touch) and the screen it is on. The front end or a
// test sets the raw state; World::Frame turns it into this frame's edges at step 3.
#pragma once

#include <cmath>

#include "engine/Math.h"

struct Screen {
  int width = 540;
  int height = 960;
  float dpi = 0.f;  // 0 when the device does not report it
  int targetFrameRate = -1;  // frames per second the front end paces to; -1: as fast as it can
  bool neverSleep = false;   // keep the display from dimming or sleeping
  // Pixels along the top and bottom edges that the display's notch, rounded corners or home
  // bar hide; screen canvases lay the UI out between them.
  int safeTop = 0;
  int safeBottom = 0;
  // Drawing-buffer pixels per layout pixel at most, where the display has more (the browser's
  // canvas on a dense phone screen); the graphics quality sets it.
  float maxPixelRatio = 2.f;
};

class Input {
 public:
  // Positions are kept to 1/8 pixel, as fine as touch screens report, so that a recorded
  // finger is stored exactly and plays back the same.
  static constexpr float Resolution = 8.f;
  static Vec2 Snap(Vec2 pixels) {
    return Vec2(std::round(pixels.x * Resolution) / Resolution, std::round(pixels.y * Resolution) / Resolution);
  }

  // Raw state, written by the front end or a test at any time between frames.
  void SetPointer(bool pressed, Vec2 pixels) {
    rawPressed_ = pressed;
    rawPosition_ = Snap(pixels);
  }
  // A press and a release on the next two frames, at pixels whatever the raw pointer says
  // meanwhile (a front end writes the raw pointer every frame).
  void Tap(Vec2 pixels) {
    tapPosition_ = Snap(pixels);
    tapPhase_ = 1;
  }

  bool down() const { return down_; }  // pressed this frame
  bool held() const { return held_; }  // pressed now
  bool up() const { return up_; }      // released this frame
  Vec2 position() const { return position_; }

 private:
  friend class World;
  void BeginFrame() {
    bool pressed = rawPressed_;
    position_ = rawPosition_;
    if (tapPhase_ == 1) {
      pressed = true;
      position_ = tapPosition_;
      tapPhase_ = 2;
    } else if (tapPhase_ == 2) {
      position_ = tapPosition_;
      tapPhase_ = 0;
    }
    down_ = pressed && !held_;
    up_ = !pressed && held_;
    held_ = pressed;
  }
  bool rawPressed_ = false;
  int tapPhase_ = 0;  // 1: press pending, 2: release pending
  Vec2 tapPosition_{0.f};
  Vec2 rawPosition_{0.f};
  bool down_ = false, held_ = false, up_ = false;
  Vec2 position_{0.f};
};
