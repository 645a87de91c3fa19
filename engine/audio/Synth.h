// Builds a mono sound from layers mixed into one buffer: tones and sweeps, chords, noise
// bursts through a band filter, and vowel-like voices (a buzzing source through three formant
// resonators). Every layer has an envelope; the result is normalised to a peak and turned into
// 16-bit PCM. Content is built once at start, so clarity beats speed here.
//
//   Synth s(22050, 0.4f);
//   s.Tone({.at = 0.f, .length = 0.3f, .from = 440.f, .to = 880.f, .wave = Synth::Wave::Square});
//   std::vector<int16_t> pcm = s.Pcm();
//
// Noise comes from the synth's own seeded generator, not the world's, so making content never
// shifts the game's random draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class Synth {
 public:
  enum class Wave { Sine, Square, Triangle, Saw };

  // Rises linearly over attack, falls over decay to sustain, holds, and fades over release
  // at the end of the layer. Times in seconds, sustain 0..1.
  struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.f;
    float release = 0.02f;
  };
  // A struck sound: an instant rise and a fall of `decay` seconds.
  static Envelope Pluck(float decay) { return {0.002f, decay, 0.f, 0.005f}; }
  static Envelope Hold(float attack, float release) { return {attack, 0.f, 1.f, release}; }

  struct Tone {
    float at = 0.f;
    float length = 0.1f;
    float from = 440.f;  // Hz at the start; glides exponentially to `to`
    float to = 440.f;
    Wave wave = Wave::Sine;
    float amp = 1.f;
    Envelope env{};
    float vibratoHz = 0.f;
    float vibratoDepth = 0.f;  // fraction of the pitch
  };
  struct Noise {
    float at = 0.f;
    float length = 0.1f;
    float amp = 1.f;
    Envelope env{};
    // Pass band in Hz at the start and at the end, swept linearly; 0 leaves that edge open.
    float lowFrom = 0.f, lowTo = 0.f;
    float highFrom = 0.f, highTo = 0.f;
    // > 0: the burst is chopped into grains of this many per second (crackle, bubbles).
    float grainRate = 0.f;
  };
  // Formants of a vowel in Hz.
  struct Vowel {
    float f1, f2, f3;
  };
  static constexpr Vowel A{800.f, 1200.f, 2500.f}, E{450.f, 1900.f, 2600.f}, I{300.f, 2300.f, 3000.f},
      O{500.f, 850.f, 2500.f}, U{330.f, 800.f, 2300.f};
  struct Voice {
    float at = 0.f;
    float length = 0.4f;
    float pitchFrom = 180.f;  // the buzz, glides linearly
    float pitchTo = 180.f;
    Vowel from = A;  // formants glide from one vowel to the other
    Vowel to = A;
    float amp = 1.f;
    Envelope env = Hold(0.03f, 0.12f);
  };

  Synth(int sampleRate, float seconds, uint32_t seed = 1);

  Synth& Add(const Tone& t);
  // The same tone on every frequency, each at amp / count.
  Synth& Chord(Tone t, std::initializer_list<float> freqs);
  Synth& Add(const Noise& n);
  Synth& Add(const Voice& v);

  int sampleRate() const { return rate_; }
  // Normalised so the loudest sample reaches peak (0..1) of full scale; silence stays silence.
  std::vector<int16_t> Pcm(float peak = 0.9f) const;

 private:
  float Random();  // uniform in [-1, 1]
  size_t Start(float at) const;
  size_t Count(size_t start, float length) const;
  float Level(const Envelope& e, float t, float length) const;

  int rate_;
  std::vector<float> mix_;
  uint32_t noise_;
};
