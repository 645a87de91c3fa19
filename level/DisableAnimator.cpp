/*
 * Finds the animator once on waking; without one the call does nothing.
 */
#include "level/DisableAnimator.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

void DisableAnimator::Awake() { animator = gameObject().GetComponent<Animator>(); }

void DisableAnimator::disableAnimator() {
  if (animator) animator->SetEnabled(false);
}
