/*
 * Keeps named operations in one list ordered by due time and runs them once the clock reaches
 * them. Schedule and the re-arming of a repeat both go through Insert, which keeps that order, so
 * RunDue can stop at the first entry that is not yet due. Names are compared by content, together
 * with the owner.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

void Scheduler::Insert(const Entry& e) {
  auto it = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
    return a.due < b.due || (a.due == b.due && a.seq < b.seq);
  });
  entries_.insert(it, e);
}

void Scheduler::Schedule(Component& owner, const char* name, OpFn fn, double due, float interval,
                         int64_t frame) {
  Insert(Entry{&owner, name, fn, due, interval, frame, seq_++});
}

void Scheduler::Cancel(const Component& owner, const char* name) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner && std::strcmp(e.name, name) == 0; });
}

void Scheduler::CancelAll(const Component& owner) {
  std::erase_if(entries_, [&](const Entry& e) { return e.owner == &owner; });
}

bool Scheduler::IsPending(const Component& owner, const char* name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == &owner && std::strcmp(e.name, name) == 0; });
}

bool Scheduler::IsPending(const Component& owner) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.owner == &owner; });
}

void Scheduler::RunDue(double now, int64_t frame) {
  // The front is re-read after every call: an operation may schedule or cancel others.
  for (size_t i = 0; i < entries_.size();) {
    const Entry e = entries_[i];
    if (e.due > now) break;
    if (e.frame >= frame) {
      ++i;
      continue;
    }
    entries_.erase(entries_.begin() + std::ptrdiff_t(i));
    if (e.interval >= 0.f) {
      Entry next = e;
      // A repeat keeps its rhythm unless it has fallen behind: an interval of 0.5 due at 2.0 moves
      // to 2.5 when now is 2.1, but to just past 3.2 when now is 3.2, so missed runs are not made
      // up.
      next.due = std::max(e.due + double(e.interval), now + 1e-9);
      next.frame = frame;
      next.seq = seq_++;
      // Re-armed before the call, so that the operation can cancel its own repeat.
      Insert(next);
    }
    e.fn(*e.owner);
    i = 0;
  }
}

void Scheduler::Shift(double time, int64_t frames) {
  for (Entry& e : entries_) {
    e.due += time;
    e.frame += frames;
  }
}
