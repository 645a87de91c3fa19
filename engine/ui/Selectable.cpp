/*
 * Decides whether a widget may be pressed and writes the matching state colour into its target
 * graphic on Update. The decision goes through the CanvasGroups from the widget upwards, using a
 * list that is rebuilt only after the hierarchy's revision has changed, while the groups' flags
 * are read afresh on each call.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

// -1: makes it non-interactable; 1: the groups above do not apply; 0: look further up.
int Selectable::GroupSays(const CanvasGroup& g) {
  if (!g.enabled()) return 0;
  // Tested before ignoreParentGroups, so a group with both settings still locks its subtree.
  if (!g.interactable) return -1;
  return g.ignoreParentGroups ? 1 : 0;
}

bool Selectable::FindGroups() const {
  groupCount_ = 0;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
    if (!g) continue;
    // Leaving before the revision is stored keeps the cut-off list from passing as current; the
    // caller then walks the parents itself.
    if (groupCount_ == MaxGroups) return false;
    groups_[groupCount_++] = g;
  }
  groupsRevision_ = world().hierarchyRevision();
  return true;
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (groupsRevision_ != world().hierarchyRevision() && !FindGroups()) {
    // Deeper than the kept list: asked of the hierarchy itself.
    for (const Transform* t = &transform(); t; t = t->parent())
      if (const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>())
        if (const int says = GroupSays(*g)) return says > 0;
    return true;
  }
  for (int i = 0; i < groupCount_; ++i)
    if (const int says = GroupSays(*groups_[i])) return says > 0;
  return true;
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::Update() {
  if (!targetGraphic) return;
  targetGraphic->tint = !IsInteractable() ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor;
}

void Selectable::OnDisable() {
  // Otherwise a widget disabled in mid-press would come back showing its pressed colour.
  pressed_ = false;
  if (targetGraphic) targetGraphic->tint = colors.normalColor;
}

void Selectable::OnDestroy() { world().ui().Forget(*this); }
