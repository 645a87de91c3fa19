/*
 * Drops a listener's handlers, blanking them first so a raise in progress keeps its indices.
 */
#include "engine/Events.h"

#include <algorithm>

void Events::Forget(const Component& listener) {
  for (Entry& e : entries_)
    if (e.listener == &listener) e.self = nullptr;
  Compact();
}

void Events::Compact() {
  if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.self; });
}
