/*
 * Forwards this object's visibility events to the ShadowCaster found in Awake, and ignores them
 * when there is none.
 */
#include "presentation/ShadowCasterUpdate.h"

#include "engine/GameObject.h"
#include "presentation/ShadowCaster.h"

void ShadowCasterUpdate::Awake() { shadow = gameObject().GetComponentInParent<ShadowCaster>(); }

void ShadowCasterUpdate::OnBecameVisible() {
  if (shadow) shadow->ShadowUpdate(true);
}

void ShadowCasterUpdate::OnBecameInvisible() {
  if (shadow) shadow->ShadowUpdate(false);
}
