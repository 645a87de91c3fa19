/*
 * Writes one trace line per pickup, stamped with world time, when tracing is on.
 */
#include "level/PickupTrace.h"

#include "engine/World.h"

void TracePickup(World& world, const char* kind, int count) {
  Trace& trace = world.trace;
  if (trace.enabled()) trace.Begin("pickup", world.time.time).Str("kind", kind).Int("count", count).End();
}
