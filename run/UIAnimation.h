// The show and hide protocol of one screen. Between changes a screen is parked: after a show
// only its root animator stops (the content stays live); after a hide its animators, texts,
// scroll views and masks are switched off, so idle screens cost nothing per frame. Screens
// are never destroyed or deactivated.
//
// Contract: the root animator's controller has the states "show", "hide", "show_l", "show_r",
// "hide_l", "hide_r"; every switch-off runs disableAnimTime seconds of scaled time after the
// latest change, and a change cancels the switch-off still pending from the previous one. A
// screen takes input from its show until its hide begins, not while it shrinks away: the
// group on its root stops catching the pointer at once.
#pragma once

#include <vector>

#include "engine/Component.h"

class Animator;
class CanvasGroup;
class Mask;
class Transform;
class ScrollView;
class Text;

class UIAnimation : public Component {
 public:
  Animator* anim = nullptr;
  std::vector<Animator*> childAnims;
  std::vector<Text*> childTexts;
  std::vector<ScrollView*> childScrolls;
  std::vector<Mask*> masks;
  Mask* rectMask = nullptr;
  // The screen root's group, added when the screen has none: whether the screen takes input.
  CanvasGroup* group = nullptr;
  float disableAnimTime = 2.5f;
  // What the animations pose: the screen's content below its canvas (the canvas's own
  // transform is the UI layer's, which scales it to the screen).
  Transform* content = nullptr;
  // Screens are authored hidden: parked (scale 0, content off) when initialised.
  bool startHidden = true;

  void Awake() override;

  void ShowUI(bool prewarmed);
  void HideUI(bool prewarmed);
  void ShowUI_left();
  void ShowUI_right();
  void HideUI_left();
  void HideUI_right();
  void DisableAnim();
  void DisableAnims();

  // Shown since the last change (for tests and the trace; not part of the protocol).
  bool shown() const { return shown_; }

  EZ_OPS(UIAnimation, EZ_OP(DisableAnim), EZ_OP(DisableAnims), EZ_OP(ShowUI_left), EZ_OP(ShowUI_right),
         EZ_OP(HideUI_left), EZ_OP(HideUI_right))

 private:
  void Show(const char* state, float from);
  void Hide(const char* state, float from);
  void PlayRoot(const char* state, float from);
  // How far the current hide has come (1 when it is over or the root is not hiding).
  float HideProgress() const;
  void SetContent(bool on);
  void Trace(const char* event);
  bool shown_ = false;
};
