// A seeded random generator (xoshiro128**). The world's one (World::random) takes every random
// draw of play, so a run is reproducible from its seed and its input; particles draw from one
// of their own (RenderWorld::random).
#pragma once

#include <cstdint>

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();
  // Uniform real in [lo, hi], both bounds included.
  float Range(float lo, float hi);
  // Uniform integer in [lo, hi): the upper bound is excluded; hi <= lo gives lo.
  int Range(int lo, int hi);
  // Uniform real in [0, 1].
  float Value() { return Range(0.f, 1.f); }
  // The whole state, for a replay that takes over a session part-way.
  void GetState(uint32_t out[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = s_[i];
  }
  void SetState(const uint32_t in[4]) {
    for (int i = 0; i < 4; ++i) s_[i] = in[i];
  }

 private:
  uint32_t s_[4];
};
