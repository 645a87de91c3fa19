#include "level/ShieldTrigger.h"

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "level/PickupTrace.h"
#include "level/Runner.h"
#include "run/IngameLogic.h"

void ShieldTrigger::Awake() {
  CarriedItem::Awake();
  rend = gameObject().GetComponentInChildren<MeshRenderer>(true);
  if (rend) rend->SetEnabled(false);
}

void ShieldTrigger::OnTriggerEnter(const Contact& other) {
  if (!Take(other)) return;
  if (rend) rend->SetEnabled(true);
  int taken = 0;
  if (IngameLogic* logic = IngameLogic::Instance) taken = ++logic->shields_count;
  TracePickup(*this, "shield", taken, other);
  if (Runner* p = Runner::Instance) p->PickShield(thisTransform);
}

void ShieldTrigger::ResetShield() {
  Restore();
  if (rend) rend->SetEnabled(false);
}
