/*
 * Combines its object's static meshes once, on waking, and keeps the count.
 */
#include "flow/StaticCombine.h"

#include "engine/GameObject.h"
#include "engine/render/StaticBatch.h"

void StaticCombine::Awake() {
  batches_ = StaticBatch::Combine(gameObject());
  SetEnabled(false);
}
