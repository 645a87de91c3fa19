/*
 * Tracks the press and tints the target graphic to match.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the widget's own object, so a group there counts too.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    // Tested after the group's own flag: it shields only from groups further up.
    if (g->ignoreParentGroups) break;
  }
  return true;
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::Update() {
  if (!targetGraphic) return;
  // Worked out again every update, because a group above can change without telling the widget.
  targetGraphic->tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
}

void Selectable::OnDisable() {
  pressed_ = false;
  // Updates stop while disabled, so a pressed tint would stick.
  if (targetGraphic) targetGraphic->tint = colors.normalColor;
}

void Selectable::OnDestroy() { world().ui().Forget(*this); }
