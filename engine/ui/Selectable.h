// Base of the widgets a player presses: an interactable flag and state colours written into
// a target graphic's tint. UISystem delivers the pointer: down, up, then click when the
// release is over the same widget.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerEvent.h"

class CanvasGroup;
class Graphic;

struct ColorBlock {
  Vec4 normalColor{1.f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
 public:
  bool interactable = true;
  ColorBlock colors;
  // Tinted by state; the graphic on this object unless set.
  Graphic* targetGraphic = nullptr;

  // interactable, enabled, active, and no CanvasGroup above with interactable off.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  virtual void OnPointerDown(const PointerEvent&);
  virtual void OnPointerUp(const PointerEvent&);
  virtual void OnPointerClick(const PointerEvent&) {}
  // The press ended without a click (a drag took it over, the widget went away).
  void CancelPress() { pressed_ = false; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The CanvasGroups above, nearest first, as of a revision of the hierarchy: asked every
  // frame, the answer only changes with the groups' own flags, read each time.
  static constexpr int MaxGroups = 16;
  bool FindGroups() const;
  static int GroupSays(const CanvasGroup& group);

  bool pressed_ = false;
  mutable const CanvasGroup* groups_[MaxGroups] = {};
  mutable int groupCount_ = 0;
  mutable std::uint64_t groupsRevision_ = 0;
};
