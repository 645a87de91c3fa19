// The root of a screen's widget tree. A canvas at the top of a UI tree covers the screen, but for
// the insets its display hides (Screen::safeTop, safeBottom), and scales the reference
// resolution to it; a canvas nested inside another only sets the drawing and hit-test order of
// its subtree when overrideSorting is on (the open list of a drop-down).
// A World canvas is a label in the 3D scene instead: its rectangle is sizeDelta around the
// pivot in world units (scale the object down for text), placed by its Transform, drawn with
// the 3D camera and never hit by the pointer.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class UIRect;
struct Screen;

enum class RenderMode { Screen, World };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::Screen;
  Vec2 referenceResolution{1080.f, 1920.f};
  // 0 scales by width, 1 by height, between them a blend of the two in log space.
  float matchWidthOrHeight = 0.f;
  // Higher draws later and is hit first.
  int sortOrder = 0;
  bool overrideSorting = false;

  // Pixels per reference unit on the world's screen.
  float scaleFactor() const;
  static float ScaleFactor(const Screen& screen, Vec2 referenceResolution, float match);
  // At the top of a UI tree (no UIRect above it).
  bool isRoot() const;
  UIRect& rect() const { return *rect_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  UIRect* rect_ = nullptr;
};
