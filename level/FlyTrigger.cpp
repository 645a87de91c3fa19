/*
 * Once Take accepts the runner's entry, counts the balloon, traces it with the new total and hands
 * the runner its lift.
 */
#include "level/FlyTrigger.h"

#include "engine/World.h"
#include "level/PickupTrace.h"
#include "level/RunEvents.h"
#include "level/Runner.h"

void FlyTrigger::OnTriggerEnter(const Contact& other) {
  if (!Take(other)) return;
  const int taken = world().events.Raise(RunCount{RunCount::Flies}).count;
  TracePickup(*this, "balloon", taken, other);
  if (Runner* p = Runner::Instance) p->PickFly(thisTransform, fly_time, fly_power);
}
