/*
 * Keeps the shield's mesh hidden until a contact takes it, then shows the mesh, reports the pickup
 * and passes its transform to the runner.
 */
#include "level/ShieldTrigger.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "level/PickupTrace.h"
#include "level/RunEvents.h"
#include "level/Runner.h"

void ShieldTrigger::Awake() {
  CarriedItem::Awake();
  rend = gameObject().GetComponentInChildren<MeshRenderer>(true);
  if (rend) rend->SetEnabled(false);
}

void ShieldTrigger::OnTriggerEnter(const Contact& other) {
  // Take decides whether this contact counts; if not, nothing is shown, counted or handed over.
  if (!Take(other)) return;
  if (rend) rend->SetEnabled(true);
  const int taken = world().events.Raise(RunCount{RunCount::Shields}).count;
  TracePickup(*this, "shield", taken, other);
  if (Runner* p = Runner::Instance) p->PickShield(thisTransform);
}

void ShieldTrigger::ResetShield() {
  Restore();
  if (rend) rend->SetEnabled(false);
}
