/*
 * Collects the anchors below this object in Awake, and each activation dresses them all for one
 * event before Combine batches the result.
 */
#include "presentation/EventDecorationLogic.h"

#include "engine/GameObject.h"
#include "engine/render/StaticBatch.h"
#include "presentation/EventDecoration.h"

void EventDecorationLogic::Awake() {
  eventDecorations.clear();
  gameObject().GetComponentsInChildren(eventDecorations);
}

void EventDecorationLogic::ActivateHalloween() {
  for (EventDecoration* d : eventDecorations) d->ActivateHalloween();
  // Batching waits until the loop has ended, so that the props of all anchors are there to be
  // combined.
  Combine();
}

void EventDecorationLogic::ActivateChristmas() {
  for (EventDecoration* d : eventDecorations) d->ActivateChristmas();
  Combine();
}

void EventDecorationLogic::Combine() {
  StaticBatch::Combine(gameObject());
  SetEnabled(false);
}
