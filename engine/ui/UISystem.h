// Screens of widgets: layout of every active canvas against the world's screen, the drawing
// order the renderer follows, and the pointer delivered to widgets (World::Frame step 3).
//
// Order: canvases by sortOrder (equal orders in the order they were created), within a
// canvas depth first with later siblings on top. The topmost raycast target under the
// pointer gets the press; the nearest selectable and drag handler at or above it receive it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Rect.h"

class World;
class Canvas;
class Component;
class DragHandler;
class Dropdown;
class GameObject;
class Graphic;
class Selectable;
class UIRect;

// One graphic to draw, back to front.
struct UIDrawItem {
  const UIRect* rect = nullptr;
  const Graphic* graphic = nullptr;
  float alpha = 1.f;    // product of the CanvasGroups above
  Rect clip;            // UI pixels, when clipped
  bool clipped = false;
  bool raycast = false;  // catches the pointer
  int sortOrder = 0;
};

class UISystem {
 public:
  explicit UISystem(World& world);

  // Lays out, then hit-tests the pointer and delivers its edges to widgets.
  void ProcessInput();
  // Places every active canvas for the current screen and rebuilds drawList(). The renderer
  // calls it after the frame, so what it draws includes this frame's animation.
  void UpdateLayout();
  const std::vector<UIDrawItem>& drawList() const { return draw_; }
  // Items of World canvases, in world units; drawn with the 3D camera.
  const std::vector<UIDrawItem>& worldDrawList() const { return worldDraw_; }

  // The pointer is on a raycast target this frame, or the press being held began on one.
  bool pointerOverUI() const { return overUI_; }
  // The topmost raycast target under a UI pixel, as of the last layout.
  GameObject* Raycast(Vec2 uiPixels) const;
  // Window pixels (origin top left, y down, as the window and Input report them) to UI pixels.
  Vec2 ScreenToUI(Vec2 windowPixels) const;
  // Pixels the pointer travels before a press becomes a drag.
  float dragThreshold = 10.f;

  // As a player would, for tests and the bot: each is false with a warning when the path
  // (World::Find style) names no active widget of the kind, or it is not interactable.
  // Press taps the button's middle through the pointer (World::Input), so the click lands
  // two frames later; false, saying why, when a finger there would not reach the button
  // (covered, or scaled to nothing).
  bool Press(std::string_view path);
  // Where a widget stands on screen now (the layout brought up to date first): the box around
  // its corners, in window pixels.
  Rect ScreenRect(const UIRect& widget);
  bool SetSliderValue(std::string_view path, float value);
  bool SetToggle(std::string_view path, bool on);
  bool SelectOption(std::string_view path, int index);

  // Widgets report themselves.
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Forget(const Component& widget);  // a widget going away ends its press or drag
  void Opened(Dropdown& dropdown);
  void Closed(Dropdown& dropdown);

 private:
  struct Inherited {
    float alpha;
    bool blocks;
    bool clipped;
    Rect clip;
    int sortOrder;
  };
  void Walk(UIRect& r, Inherited state, bool top);
  void WalkChildren(UIRect& r, const Inherited& state);
  template <class T>
  T* FindWidget(std::string_view path, const char* kind) const;
  const UIDrawItem* Hit(Vec2 uiPixels) const;
  void EndPress();

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<UIDrawItem> draw_;
  std::vector<UIDrawItem> worldDraw_;
  std::vector<UIDrawItem>* out_ = &draw_;  // the list the current walk fills
  bool overUI_ = false;
  Selectable* press_ = nullptr;
  DragHandler* drag_ = nullptr;
  Component* dragComponent_ = nullptr;
  bool dragging_ = false;
  bool pressOnUI_ = false;
  Vec2 pressPosition_{0.f};
  Vec2 lastPosition_{0.f};
  Dropdown* open_ = nullptr;
};
