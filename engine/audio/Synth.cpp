/*
 * Adds layers of tone, noise and voice into one float buffer whose length is fixed at
 * construction. Each Add finds its sample range with Start and Count, shapes every sample with
 * Level and sums it onto what is there, so layers may overlap. Noise and voice layers draw from
 * one shared generator, so their order changes the result. Pcm scales the finished mix without
 * altering it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Tau = 6.283185307179586f;

float Oscillate(Synth::Wave w, float phase) {  // phase in cycles, [0, 1)
  switch (w) {
    case Synth::Wave::Sine: return std::sin(Tau * phase);
    case Synth::Wave::Square: return phase < 0.5f ? 1.f : -1.f;
    case Synth::Wave::Triangle: return phase < 0.5f ? 4.f * phase - 1.f : 3.f - 4.f * phase;
    case Synth::Wave::Saw: return 2.f * phase - 1.f;
  }
  return 0.f;
}

// One-pole smoothing factor for a cut-off frequency.
float OnePole(float hz, int rate) { return 1.f - std::exp(-Tau * hz / float(rate)); }

// A two-pole resonator at f with bandwidth bw; gain is normalised near the centre.
struct Resonator {
  float y1 = 0.f, y2 = 0.f;
  // r sets how long the ringing lasts: a bandwidth of 90 Hz at 22050 gives about 0.987 per sample,
  // and a wider band decays faster. A positive bandwidth keeps r below 1, so the feedback dies
  // away.
  float Run(float x, float f, float bw, int rate) {
    const float r = std::exp(-3.14159265f * bw / float(rate));
    const float y = (1.f - r) * x + 2.f * r * std::cos(Tau * f / float(rate)) * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace

// A seed of 0 becomes 1, because xorshift would stay at 0 forever.
Synth::Synth(int sampleRate, float seconds, uint32_t seed)
    : rate_(sampleRate > 0 ? sampleRate : 22050),
      mix_(size_t(std::max(0.f, seconds) * float(rate_)), 0.f),
      noise_(seed ? seed : 1) {}

float Synth::Random() {
  // xorshift32: cheap, seeded, and enough for noise.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return float(noise_) / 2147483648.f - 1.f;
}

size_t Synth::Start(float at) const { return std::min(mix_.size(), size_t(std::max(0.f, at) * float(rate_))); }

// Expects a start from Start, which never exceeds the buffer, so the subtraction cannot wrap. In a
// 0.4 s buffer at 22050, a layer at 0.3 s lasting 0.2 s is cut from 4410 samples to 2205.
size_t Synth::Count(size_t start, float length) const {
  return std::min(mix_.size() - start, size_t(std::max(0.f, length) * float(rate_)));
}

// With attack 0.1, decay 0.2 and sustain 0.5, time 0.2 is halfway through the decay and gives
// 0.75. A zero attack or decay skips its branch and so its division. Release scales whatever level
// the other stages gave.
float Synth::Level(const Envelope& e, float t, float length) const {
  float level;
  if (t < e.attack) {
    level = t / e.attack;
  } else if (t < e.attack + e.decay) {
    const float k = (t - e.attack) / e.decay;
    level = 1.f + (e.sustain - 1.f) * k;
  } else {
    level = e.sustain;
  }
  const float left = length - t;
  if (e.release > 0.f && left < e.release) level *= std::max(0.f, left / e.release);
  return level;
}

Synth& Synth::Add(const Tone& t) {
  const size_t start = Start(t.at), n = Count(start, t.length);
  // The glide multiplies by equal ratios: 440 to 880 Hz passes 622 Hz halfway. If either end is
  // not positive, the ratio is 1 and the pitch holds at from.
  const float ratio = t.from > 0.f && t.to > 0.f ? t.to / t.from : 1.f;
  float phase = 0.f;
  for (size_t i = 0; i < n; ++i) {
    const float time = float(i) / float(rate_);
    const float k = t.length > 0.f ? time / t.length : 0.f;
    float f = t.from * std::pow(ratio, k);
    if (t.vibratoDepth > 0.f) f *= 1.f + t.vibratoDepth * std::sin(Tau * t.vibratoHz * time);
    mix_[start + i] += t.amp * Level(t.env, time, t.length) * Oscillate(t.wave, phase);
    // Phase is summed sample by sample, so a changing pitch causes no jumps in the wave; the wrap
    // keeps it in the range Oscillate expects.
    phase += f / float(rate_);
    phase -= std::floor(phase);
  }
  return *this;
}

Synth& Synth::Chord(Tone t, std::initializer_list<float> freqs) {
  if (freqs.size() == 0) return *this;
  // Every note keeps the tone's glide ratio: with 440 to 880, a note at 330 glides to 660.
  const float ratio = t.from > 0.f ? t.to / t.from : 1.f;
  t.amp /= float(freqs.size());
  for (float f : freqs) {
    t.from = f;
    t.to = f * ratio;
    Add(t);
  }
  return *this;
}

Synth& Synth::Add(const Noise& s) {
  const size_t start = Start(s.at), n = Count(start, s.length);
  float low = 0.f, band = 0.f;  // low: below the low edge; band: below the high edge
  float grain = 1.f;
  // At 22050 and 100 grains per second a grain is 220 samples, and the fall below brings it to
  // e^-5, under 1% of its starting level.
  const size_t grainLength = s.grainRate > 0.f ? std::max<size_t>(1, size_t(float(rate_) / s.grainRate)) : 0;
  const float grainFall = grainLength ? std::exp(-5.f / float(grainLength)) : 1.f;
  for (size_t i = 0; i < n; ++i) {
    const float time = float(i) / float(rate_);
    const float k = s.length > 0.f ? time / s.length : 0.f;
    const float x = Random();
    const float lowHz = s.lowFrom + (s.lowTo - s.lowFrom) * k;
    const float highHz = s.highFrom + (s.highTo - s.highFrom) * k;
    // Smoothing at the high edge removes what lies above it; smoothing that again at the low edge
    // gives the part to subtract in the mix below.
    band = highHz > 0.f ? band + OnePole(highHz, rate_) * (x - band) : x;
    low = lowHz > 0.f ? low + OnePole(lowHz, rate_) * (band - low) : 0.f;
    if (grainLength) {
      // Each grain starts at a random level and has died away by the next.
      if (i % grainLength == 0) grain = 0.3f + 0.7f * std::abs(Random());
      else grain *= grainFall;
    }
    mix_[start + i] += s.amp * grain * Level(s.env, time, s.length) * (band - low);
  }
  return *this;
}

Synth& Synth::Add(const Voice& v) {
  const size_t start = Start(v.at), n = Count(start, v.length);
  Resonator r1, r2, r3;
  float phase = 0.f;
  for (size_t i = 0; i < n; ++i) {
    const float time = float(i) / float(rate_);
    const float k = v.length > 0.f ? time / v.length : 0.f;
    // A little vibrato and breath keep the buzz from sounding like a machine.
    const float pitch = (v.pitchFrom + (v.pitchTo - v.pitchFrom) * k) * (1.f + 0.02f * std::sin(Tau * 5.5f * time));
    const float buzz = Oscillate(Wave::Saw, phase) + 0.15f * Random();
    phase += pitch / float(rate_);
    phase -= std::floor(phase);
    const float f1 = v.from.f1 + (v.to.f1 - v.from.f1) * k;
    const float f2 = v.from.f2 + (v.to.f2 - v.from.f2) * k;
    const float f3 = v.from.f3 + (v.to.f3 - v.from.f3) * k;
    // All three resonators hear the same buzz; the lowest formant is the loudest.
    const float y = r1.Run(buzz, f1, 90.f, rate_) + 0.6f * r2.Run(buzz, f2, 120.f, rate_) +
                    0.3f * r3.Run(buzz, f3, 160.f, rate_);
    mix_[start + i] += v.amp * Level(v.env, time, v.length) * y;
  }
  return *this;
}

std::vector<int16_t> Synth::Pcm(float peak) const {
  float loudest = 0.f;
  for (float s : mix_) loudest = std::max(loudest, std::abs(s));
  // A silent mix gets gain 0 instead of a division by zero. With peak 0.9 and a loudest sample of
  // 2, the gain is 0.45 and that sample becomes 29490.
  const float gain = loudest > 0.f ? std::clamp(peak, 0.f, 1.f) / loudest : 0.f;
  std::vector<int16_t> out(mix_.size());
  for (size_t i = 0; i < mix_.size(); ++i) out[i] = int16_t(std::lround(std::clamp(mix_[i] * gain, -1.f, 1.f) * 32767.f));
  return out;
}
