/*
 * Writes one trace line for a taken pickup from the item's current place and the caller's count,
 * and returns before gathering any of it while tracing is off.
 */
#include "level/PickupTrace.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "level/ContactBy.h"

void TracePickup(const Component& item, const char* kind, int count, const Contact& by) {
  Trace& trace = item.world().trace;
  if (!trace.enabled()) return;
  const Vec3 at = item.transform().position();
  trace.Begin("pickup", item.world().time.time)
      .Str("kind", kind)
      .Int("count", count)
      .Str("id", item.gameObject().name.c_str())
      .Str("by", ContactBy(by))
      .Num("x", at.x)
      .Num("z", at.z)
      .End();
}
