/*
 * Answers a break with a sound and one pooled burst. Awake fills a list and a cursor for each
 * kind, and BreakObject advances that cursor.
 */
#include "level/BreakManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "level/Break.h"
#include "presentation/AudioManager.h"

BreakManager* BreakManager::Instance = nullptr;

void BreakManager::Awake() {
  world().RegisterSlot(Instance, this);
  breaks.assign(trans_breaks.size(), {});
  breakID.assign(trans_breaks.size(), 0);
  for (size_t k = 0; k < trans_breaks.size(); ++k)
    if (trans_breaks[k]) trans_breaks[k]->gameObject().GetComponentsInChildren(breaks[k].part);
}

void BreakManager::BreakObject(const Transform& trans, int break_id) {
  // The range is tested before the index is used, so a bad id never reaches the lists.
  if (break_id < 0 || size_t(break_id) >= breaks.size() || breaks[size_t(break_id)].part.empty()) {
    Log::Warning("no burst kind %d", break_id);
    return;
  }
  if (AudioManager::Instance) AudioManager::Instance->PlayBreak(trans.position());
  const std::vector<Break*>& pool = breaks[size_t(break_id)].part;
  int& next = breakID[size_t(break_id)];
  pool[size_t(next)]->Activate(trans);
  // With three bursts the cursor runs 0, 1, 2, 0.
  if (++next >= int(pool.size())) next = 0;
}
