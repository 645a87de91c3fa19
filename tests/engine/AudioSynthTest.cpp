// The synthesiser: pitch, sweeps, filters, envelopes, normalisation and repeatability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/Synth.h"

namespace {

constexpr int Rate = 22050;

// Sign changes per second over [from, to) samples: twice the frequency of a plain tone.
float Crossings(const std::vector<int16_t>& s, size_t from, size_t to) {
  // Zero counts as positive, so silence has no crossings. A 440 Hz tone changes sign twice per
  // period and gives about 880.
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return float(n) * float(Rate) / float(to - from);
}

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int p = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}

}  // namespace

TEST(AudioSynth, TonesSoundAtTheirPitchForEveryWave) {
  for (Synth::Wave w : {Synth::Wave::Sine, Synth::Wave::Square, Synth::Wave::Triangle, Synth::Wave::Saw}) {
    Synth s(Rate, 0.5f);
    s.Add(Synth::Tone{.length = 0.5f, .from = 440.f, .to = 440.f, .wave = w, .env = Synth::Hold(0.01f, 0.01f)});
    const auto pcm = s.Pcm();
    ASSERT_EQ(pcm.size(), size_t(Rate / 2));
    // The window leaves out both ends, where the 0.01 s fades of about 220 samples lie.
    EXPECT_NEAR(Crossings(pcm, 1000, 10000), 880.f, 20.f) << int(w);
  }
}

TEST(AudioSynth, SweepsGlideAndChordsSumTheirNotes) {
  Synth s(Rate, 1.f);
  s.Add(Synth::Tone{.length = 1.f, .from = 200.f, .to = 800.f, .env = Synth::Hold(0.01f, 0.01f)});
  const auto sweep = s.Pcm();
  // Each window spans about 0.09 s, so it measures the pitch near its middle, not at the very end
  // of the sweep. 200 x 4^t gives about 213 Hz for the first and 749 Hz for the last.
  const float start = Crossings(sweep, 0, 2000) / 2.f, end = Crossings(sweep, 20000, 22000) / 2.f;
  EXPECT_NEAR(start, 210.f, 25.f);
  EXPECT_NEAR(end, 780.f, 40.f);
  // An exponential glide passes the geometric mean (400 Hz) half way.
  EXPECT_NEAR(Crossings(sweep, 10000, 12000) / 2.f, 400.f, 30.f);

  Synth one(Rate, 0.3f), chord(Rate, 0.3f);
  one.Add(Synth::Tone{.length = 0.3f, .from = 440.f, .to = 440.f, .env = Synth::Hold(0.01f, 0.01f)});
  chord.Chord(Synth::Tone{.length = 0.3f, .env = Synth::Hold(0.01f, 0.01f)}, {440.f, 554.f, 659.f});
  EXPECT_NE(one.Pcm(), chord.Pcm());
}

TEST(AudioSynth, EnvelopesShapeALayerInTime) {
  Synth s(Rate, 1.f);
  s.Add(Synth::Tone{.at = 0.2f, .length = 0.5f, .from = 300.f, .to = 300.f,
                    .env = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f}});
  // Scaled to full range, so the limits below are plain sample values: the attack peaks near 32767
  // and a sustain of 0.5 lies near 16384.
  const auto pcm = s.Pcm(1.f);
  const auto at = [](float t) { return size_t(t * Rate); };
  EXPECT_EQ(Peak(pcm, 0, at(0.2f)), 0);                           // before the layer starts
  EXPECT_LT(Peak(pcm, at(0.2f), at(0.22f)), 8000);                // rising
  EXPECT_GT(Peak(pcm, at(0.29f), at(0.31f)), 30000);              // the top of the attack
  EXPECT_NEAR(Peak(pcm, at(0.45f), at(0.55f)), 16384, 1000);      // sustained at half
  EXPECT_LT(Peak(pcm, at(0.69f), at(0.7f)), 2000);                // released by its end
  EXPECT_EQ(Peak(pcm, at(0.71f), pcm.size()), 0);
}

TEST(AudioSynth, NoiseBandsAndGrains) {
  auto noise = [](Synth::Noise n) {
    Synth s(Rate, 0.5f, 7);
    // Length and envelope are the same for each call, so the results differ only by the filter or
    // grain settings passed in.
    n.length = 0.5f;
    n.env = Synth::Hold(0.001f, 0.001f);
    s.Add(n);
    return s.Pcm();
  };
  const auto dull = noise({.highFrom = 400.f, .highTo = 400.f});
  const auto hiss = noise({.lowFrom = 6000.f, .lowTo = 6000.f});
  const auto open = noise({});
  EXPECT_LT(Crossings(dull, 0, dull.size()), 0.5f * Crossings(open, 0, open.size()));
  EXPECT_GT(Crossings(hiss, 0, hiss.size()), 1.2f * Crossings(open, 0, open.size()));
  EXPECT_GT(Peak(open, 0, open.size()), 19000);

  // Grains: loud at each grain's start, quiet by its end.
  const auto grains = noise({.grainRate = 20.f});
  const size_t grain = Rate / 20;
  int loudStarts = 0;
  // 11025 samples hold ten whole grains of 1102. The first and last are left out, which leaves g
  // from 1 to 8, and seven of these eight must start more than three times as loud as they end.
  for (size_t g = 1; g + 1 < grains.size() / grain; ++g)
    loudStarts += Peak(grains, g * grain, g * grain + 50) > 3 * Peak(grains, (g + 1) * grain - 50, (g + 1) * grain);
  EXPECT_GE(loudStarts, 7);
}

TEST(AudioSynth, VoicesFollowTheirPitch) {
  Synth s(Rate, 0.6f, 3);
  s.Add(Synth::Voice{.length = 0.6f, .pitchFrom = 150.f, .pitchTo = 150.f, .from = Synth::A, .to = Synth::I});
  const auto pcm = s.Pcm();
  EXPECT_GT(Peak(pcm, 0, pcm.size()), 29000);
  // Formants colour the buzz; its period still shows as the strongest self-similarity.
  const auto correlation = [&](size_t lag) {
    double sum = 0.0;
    for (size_t i = 2000; i < 8000; ++i) sum += double(pcm[i]) * double(pcm[i + lag]);
    return sum;
  };
  size_t best = 0;
  // Tries periods of 55 to 367 samples, which is about 400 down to 60 Hz. 150 Hz repeats every 147
  // samples. A best of 0 means that no lag has been taken yet.
  for (size_t lag = Rate / 400; lag <= Rate / 60; ++lag)
    if (best == 0 || correlation(lag) > correlation(best)) best = lag;
  EXPECT_NEAR(float(Rate) / float(best), 150.f, 8.f);
}

TEST(AudioSynth, NormalisesToThePeakKeepsSilenceAndRepeatsForASeed) {
  Synth quiet(Rate, 0.2f);
  quiet.Add(Synth::Tone{.length = 0.2f, .amp = 0.01f, .env = Synth::Hold(0.01f, 0.01f)});
  // The layer is very soft, yet its peak is raised to half of 32767, about 16383.
  EXPECT_NEAR(Peak(quiet.Pcm(0.5f), 0, 4410), 16383, 2);

  Synth silent(Rate, 0.2f);
  const auto none = silent.Pcm();
  EXPECT_EQ(none.size(), 4410u);
  // Silence has no peak to scale by and must stay at zero.
  EXPECT_EQ(Peak(none, 0, none.size()), 0);

  // Layers outside the buffer are clipped, not written past it.
  Synth late(Rate, 0.1f);
  // The tone starts inside the 0.1 s buffer and runs past its end, while the noise starts far
  // beyond it. The length stays at 2205 samples.
  late.Add(Synth::Tone{.at = 0.05f, .length = 1.f}).Add(Synth::Noise{.at = 5.f});
  EXPECT_EQ(late.Pcm().size(), 2205u);

  // Each call makes a new Synth, so the seed is the only thing that can differ between two
  // results.
  auto burst = [](uint32_t seed) {
    Synth s(Rate, 0.1f, seed);
    s.Add(Synth::Noise{.length = 0.1f});
    return s.Pcm();
  };
  EXPECT_EQ(burst(5), burst(5));
  EXPECT_NE(burst(5), burst(6));
}
