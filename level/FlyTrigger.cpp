#include "level/FlyTrigger.h"

#include "level/PickupTrace.h"
#include "level/Runner.h"
#include "run/IngameLogic.h"

void FlyTrigger::OnTriggerEnter(const Contact& other) {
  if (!Take(other)) return;
  int taken = 0;
  if (IngameLogic* logic = IngameLogic::Instance) taken = ++logic->flies_count;
  TracePickup(*this, "balloon", taken, other);
  if (Runner* p = Runner::Instance) p->PickFly(thisTransform, fly_time, fly_power);
}
