/*
 * Links the mask to its object's UIRect and, on destruction, clears only its own link.
 */
#include "engine/ui/Mask.h"

#include "engine/GameObject.h"
#include "engine/ui/UIRect.h"

void Mask::Awake() { UIRect::Of(gameObject()).mask_ = this; }

void Mask::OnDestroy() {
  if (auto* r = gameObject().GetComponent<UIRect>(); r && r->mask_ == this) r->mask_ = nullptr;
}
