// Operations scheduled per component by name, on scaled time. A delay of 0 runs on the next
// frame; due operations run in order of due time, then of scheduling. They run even while
// their component is disabled and are dropped when its object is destroyed. Entries live
// in one reserved vector: scheduling during a run allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"

class Scheduler {
 public:
  Scheduler() { entries_.reserve(1024); }
  void Schedule(Component& owner, const char* name, OpFn fn, double due, float interval,
                int64_t frame);
  void Cancel(const Component& owner, const char* name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, const char* name) const;
  bool IsPending(const Component& owner) const;
  // Runs what is due at `now`, skipping entries scheduled during `frame`.
  void RunDue(double now, int64_t frame);
  size_t pending() const { return entries_.size(); }
  // Moves every pending operation by the same time and frames, as when the clock is set.
  void Shift(double time, int64_t frames);

 private:
  struct Entry {
    Component* owner;
    const char* name;
    OpFn fn;
    double due;
    float interval;  // < 0: once
    int64_t frame;
    uint64_t seq;
  };
  void Insert(const Entry& e);
  std::vector<Entry> entries_;  // sorted by (due, seq)
  uint64_t seq_ = 0;
};
