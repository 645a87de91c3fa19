/*
 * Writes one trap_hit trace line, stamped with world time, when tracing is on.
 */
#include "level/TrapTrace.h"

#include "engine/World.h"

void TraceTrapHit(World& world, const char* kind) {
  Trace& trace = world.trace;
  if (trace.enabled()) trace.Begin("trap_hit", world.time.time).Str("kind", kind).End();
}
