/*
 * Links the group to its object's UIRect while it lives; destruction clears the link only if it
 * still points here.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/UIRect.h"

void CanvasGroup::Awake() { UIRect::Of(gameObject()).group_ = this; }

void CanvasGroup::OnDestroy() {
  if (auto* r = gameObject().GetComponent<UIRect>(); r && r->group_ == this) r->group_ = nullptr;
}
