/*
 * Produces a repeatable number sequence: Seed spreads one 64-bit value over the four state words
 * and each Next changes them, so adding or removing a draw shifts all later results.
 */
#include "engine/Rng.h"

static uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

void Rng::Seed(uint64_t seed) {
  uint64_t x = seed;
  // SplitMix advances x, so a and b differ and the state cannot be all zero, from which Next would
  // return only zeros.
  const uint64_t a = SplitMix(x), b = SplitMix(x);
  s_[0] = uint32_t(a);
  s_[1] = uint32_t(a >> 32);
  s_[2] = uint32_t(b);
  s_[3] = uint32_t(b >> 32);
}

uint32_t Rng::Next() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float Rng::Range(float lo, float hi) {
  // 24 bits over 2^24 - 1 steps reaches both ends exactly.
  const float u = float(Next() >> 8) / float((1u << 24) - 1);
  return lo + (hi - lo) * u;
}

int Rng::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo));
  // Scales the 32-bit draw to the span: for [0, 10), a draw of 0x80000000 gives 5.
  return int(int64_t(lo) + int64_t((uint64_t(Next()) * span) >> 32));
}
