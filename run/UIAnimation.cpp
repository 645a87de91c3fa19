#include "run/UIAnimation.h"

#include <algorithm>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

void UIAnimation::Awake() {
  anim = gameObject().GetComponent<Animator>();
  // Inactive parts are collected too: a screen may switch a part on later and it must still
  // be parked with the rest.
  gameObject().GetComponentsInChildren(childAnims, true);
  gameObject().GetComponentsInChildren(childTexts, true);
  gameObject().GetComponentsInChildren(masks, true);
  gameObject().GetComponentsInChildren(childScrolls, true);
  rectMask = masks.empty() ? nullptr : masks.front();
  group = gameObject().GetComponent<CanvasGroup>();
  if (!group) group = &gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = !startHidden;
  if (anim) anim->rig = content;
  if (startHidden) {
    if (content) content->SetLocalScale(Vec3(0.f));
    DisableAnims();
  }
  // Binds the rig now, in its parked pose, rather than at the first show or hide of a run.
  if (anim) anim->Rebind();
  // The root's state says where the screen stands: a parked screen is at the end of a hide.
  if (anim && startHidden) anim->Play("hide", -1, 1.f);
}

void UIAnimation::ShowUI(bool prewarmed) { Show("show", prewarmed ? 1.f : 0.f); }
void UIAnimation::ShowUI_left() { Show("show_l", 0.f); }
void UIAnimation::ShowUI_right() { Show("show_r", 0.f); }
void UIAnimation::HideUI(bool prewarmed) { Hide("hide", prewarmed ? 1.f : 0.f); }
void UIAnimation::HideUI_left() { Hide("hide_l", 0.f); }
void UIAnimation::HideUI_right() { Hide("hide_r", 0.f); }

void UIAnimation::Show(const char* state, float from) {
  CancelInvoke();
  PlayRoot(state, from);
  for (Animator* a : childAnims) a->SetEnabled(true);
  SetContent(true);
  group->blocksRaycasts = true;
  shown_ = true;
  Trace("screen_shown");
  Invoke("DisableAnim", disableAnimTime);
}

void UIAnimation::Hide(const char* state, float from) {
  CancelInvoke();
  // Hiding again carries on from where the screen stands: replayed from its start, a parked
  // screen would spring back to full size, drawn and hittable, and shrink away again.
  if (!shown_) from = std::max(from, HideProgress());
  PlayRoot(state, from);
  // Texts, scroll views and masks stay as they are so the hide animation is seen whole.
  for (Animator* a : childAnims) a->SetEnabled(true);
  // A finger still reaches the shrinking buttons; what they would start belongs to a screen
  // the player has already left.
  group->blocksRaycasts = false;
  shown_ = false;
  Trace("screen_hidden");
  Invoke("DisableAnims", disableAnimTime);
}

void UIAnimation::PlayRoot(const char* state, float from) {
  if (!anim) return;
  anim->SetEnabled(true);
  anim->Play(state, -1, from);
  // Pose now: a pre-warmed screen is in its final pose in this very frame.
  anim->Update(0.f);
}

float UIAnimation::HideProgress() const {
  if (!anim) return 1.f;
  const AnimatorStateInfo info = anim->GetCurrentStateInfo(0);
  if (info.name.substr(0, 4) != std::string_view("hide")) return 1.f;
  return std::min(info.normalizedTime, 1.f);
}

void UIAnimation::DisableAnim() {
  if (anim) anim->SetEnabled(false);
}

void UIAnimation::DisableAnims() {
  DisableAnim();
  for (Animator* a : childAnims) a->SetEnabled(false);
  SetContent(false);
}

void UIAnimation::SetContent(bool on) {
  for (Text* t : childTexts) t->SetEnabled(on);
  for (ScrollView* s : childScrolls) s->SetEnabled(on);
  for (Mask* m : masks) m->SetEnabled(on);
  if (rectMask) rectMask->SetEnabled(on);
}

void UIAnimation::Trace(const char* event) {
  ::Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin(event, world().time.time).Str("screen", gameObject().name.c_str()).End();
}
