// Sections: helpers; interface and rewards (flat); world sounds (positional); Fill.
#include "presentation/SoundBank.h"

#include <cmath>
#include <string>

#include "engine/audio/Synth.h"
#include "presentation/AudioManager.h"

namespace {

using Wave = Synth::Wave;
using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Voice = Synth::Voice;
// The recipes all render at this rate, and Fill reads it back from each Synth when it makes the
// clip.
constexpr int Rate = SoundBank::SampleRate;

// Equal-tempered pitch, in semitones from A4.
float Note(float semitones) { return 440.f * std::pow(2.f, semitones / 12.f); }

// A note of constant pitch, since from and to are equal, with a pluck envelope as long as the note
// itself.
Tone Blip(float at, float length, float hz, Wave w, float amp = 1.f) {
  return Tone{.at = at, .length = length, .from = hz, .to = hz, .wave = w, .amp = amp, .env = Synth::Pluck(length)};
}

// A low body blow: a falling sine under a short dull noise burst.
void Thud(Synth& s, float at, float hz, float length, float amp) {
  // The pitch falls to 45 percent of its start: a thud at 160 Hz ends at 72 Hz.
  s.Add(Tone{.at = at, .length = length, .from = hz, .to = hz * 0.45f, .amp = amp, .env = Synth::Pluck(length)});
  // The noise lasts 60 percent of the tone's length, so the end of the blow is the low tone alone.
  s.Add(Noise{.at = at, .length = length * 0.6f, .amp = amp * 0.6f, .env = Synth::Pluck(length * 0.5f),
              .highFrom = 1800.f, .highTo = 600.f});
}

// --- interface and rewards (flat) ----------------------------------------------------------

// Named apart: several recipes share their names with the classes that play them.
namespace recipe {

// The second Synth argument is the clip's length. Here and in the other recipes it reaches at
// least to the end of the last sound added: the tone ends at 0.08 in a clip of 0.09.
Synth UiConfirm() {
  Synth s(Rate, 0.09f);
  s.Add(Tone{.length = 0.08f, .from = 1250.f, .to = 1600.f, .env = Synth::Pluck(0.07f)});
  s.Add(Noise{.length = 0.01f, .amp = 0.3f, .env = Synth::Pluck(0.01f), .lowFrom = 3000.f, .lowTo = 3000.f});
  return s;
}

Synth UiBack() {
  Synth s(Rate, 0.11f);
  s.Add(Tone{.length = 0.1f, .from = 900.f, .to = 560.f, .wave = Wave::Triangle, .env = Synth::Pluck(0.09f)});
  return s;
}

Synth Countdown() {  // "ready": two ticks and a higher call
  Synth s(Rate, 0.75f);
  // Note(3) is about 523 Hz, and the call at Note(15) is twelve semitones higher, so twice that.
  // The starts at 0, 0.2 and 0.4 are evenly spaced.
  s.Add(Blip(0.f, 0.12f, Note(3), Wave::Square, 0.5f));
  s.Add(Blip(0.2f, 0.12f, Note(3), Wave::Square, 0.5f));
  s.Add(Tone{.at = 0.4f, .length = 0.35f, .from = Note(15), .to = Note(15), .wave = Wave::Square, .amp = 0.5f,
             .env = {0.005f, 0.1f, 0.5f, 0.1f}});
  return s;
}

Synth Success() {  // a rising major arpeggio landing on a held chord
  Synth s(Rate, 1.0f);
  const float notes[] = {Note(3), Note(7), Note(10), Note(15)};
  // The notes start at 0, 0.09, 0.18 and 0.27 and last 0.25 each, so neighbours overlap. The chord
  // comes in at 0.36, the next step of the same rhythm.
  for (int i = 0; i < 4; ++i) s.Add(Blip(0.09f * float(i), 0.25f, notes[i], Wave::Triangle, 0.7f));
  // The tone has no pitch of its own here; the list after it supplies one for each note of the
  // chord.
  s.Chord(Tone{.at = 0.36f, .length = 0.6f, .wave = Wave::Triangle, .env = {0.01f, 0.2f, 0.4f, 0.3f}},
          {Note(3), Note(7), Note(10), Note(15)});
  return s;
}

Synth Failed() {  // a sagging two-step "wah-wah"
  Synth s(Rate, 1.0f);
  s.Add(Tone{.length = 0.35f, .from = Note(-2), .to = Note(-3), .wave = Wave::Saw, .amp = 0.5f,
             .env = {0.02f, 0.1f, 0.7f, 0.08f}});
  // Starts 0.03 after the first step has ended and falls three semitones where that one fell one.
  s.Add(Tone{.at = 0.38f, .length = 0.6f, .from = Note(-5), .to = Note(-8), .wave = Wave::Saw, .amp = 0.5f,
             .env = {0.02f, 0.1f, 0.7f, 0.3f}, .vibratoHz = 6.f, .vibratoDepth = 0.02f});
  return s;
}

Synth ChestOpen() {  // a wooden creak, then a sparkle
  Synth s(Rate, 1.0f);
  s.Add(Tone{.length = 0.35f, .from = 95.f, .to = 140.f, .wave = Wave::Saw, .amp = 0.4f, .env = Synth::Hold(0.03f, 0.05f),
             .vibratoHz = 28.f, .vibratoDepth = 0.08f});
  // The sparkle starts as the creak ends and climbs three semitones at a time from Note(20) to
  // Note(35). The last blip starts at 0.65 and ends at 0.95, inside the clip of 1.0.
  for (int i = 0; i < 6; ++i) s.Add(Blip(0.35f + 0.06f * float(i), 0.3f, Note(20.f + 3.f * float(i)), Wave::Sine, 0.35f));
  return s;
}

Synth ShowChests() {  // a shimmering swell into a chord
  Synth s(Rate, 1.1f);
  // The envelope's first value, 0.55, is also the chord's start time, and the noise runs to 0.6,
  // so the two overlap briefly.
  s.Add(Noise{.length = 0.6f, .amp = 0.4f, .env = {0.55f, 0.05f, 0.f, 0.f}, .lowFrom = 2000.f, .lowTo = 5000.f,
              .highFrom = 4000.f, .highTo = 9000.f});
  s.Chord(Tone{.at = 0.55f, .length = 0.5f, .wave = Wave::Sine, .env = Synth::Pluck(0.5f)}, {Note(0), Note(4), Note(7), Note(12)});
  return s;
}

Synth ShowRateUs() {  // the star: one bright bell strike
  Synth s(Rate, 0.4f);
  s.Add(Blip(0.f, 0.38f, Note(19), Wave::Sine, 0.8f));
  // About 3639 Hz over a strike of about 1319 Hz. It lasts roughly half as long, so the bell rings
  // out on the plain tone.
  s.Add(Blip(0.f, 0.2f, Note(19) * 2.76f, Wave::Sine, 0.3f));  // a bell's inharmonic partial
  return s;
}

Synth ShowReward() {  // a brass-like fanfare
  Synth s(Rate, 0.9f);
  s.Add(Blip(0.f, 0.12f, Note(-2), Wave::Saw, 0.4f));
  s.Add(Blip(0.12f, 0.12f, Note(-2), Wave::Saw, 0.4f));
  // Enters at 0.24, just as the second of the two short lead-in notes ends.
  s.Chord(Tone{.at = 0.24f, .length = 0.6f, .wave = Wave::Saw, .env = {0.02f, 0.15f, 0.6f, 0.2f}}, {Note(3), Note(7), Note(10)});
  return s;
}

Synth NoCurrency() {  // a low double buzz
  Synth s(Rate, 0.4f);
  s.Add(Tone{.length = 0.14f, .from = 150.f, .to = 140.f, .wave = Wave::Square, .amp = 0.5f, .env = Synth::Hold(0.005f, 0.02f)});
  // Picks up at 140 Hz, where the first buzz stopped, and sinks further after a gap of 0.06.
  s.Add(Tone{.at = 0.2f, .length = 0.18f, .from = 140.f, .to = 120.f, .wave = Wave::Square, .amp = 0.5f,
             .env = Synth::Hold(0.005f, 0.04f)});
  return s;
}

Synth Upgrade() {  // a power-up sweep topped with a chord
  Synth s(Rate, 0.9f);
  // The sweep rises to six times its starting pitch and ends at 1320 Hz. The chord follows at that
  // moment, and its top note, Note(19), is about 1319 Hz, so the sweep runs into it.
  s.Add(Tone{.length = 0.4f, .from = 220.f, .to = 1320.f, .wave = Wave::Square, .amp = 0.35f, .env = Synth::Hold(0.01f, 0.05f),
             .vibratoHz = 18.f, .vibratoDepth = 0.05f});
  s.Chord(Tone{.at = 0.4f, .length = 0.45f, .wave = Wave::Triangle, .env = Synth::Pluck(0.45f)}, {Note(12), Note(16), Note(19)});
  return s;
}

Synth BallDown() {  // the ball lands on turf and bounces once
  Synth s(Rate, 0.6f);
  Thud(s, 0.f, 160.f, 0.18f, 1.f);
  // The bounce comes 0.1 after the first blow has ended, and is shorter, quieter and slightly
  // higher.
  Thud(s, 0.28f, 180.f, 0.12f, 0.45f);
  return s;
}

// kind is also the index in CoinsClip, because Fill builds the list with 0, 1 and 2 in order. Any
// value other than 0 and 1 gives the field ding.
Synth Coins(int kind) {
  Synth s(Rate, 0.5f);
  if (kind == 0) {  // added: a rising two-tone ring
    s.Add(Blip(0.f, 0.12f, Note(14), Wave::Square, 0.35f));
    s.Add(Blip(0.08f, 0.4f, Note(19), Wave::Square, 0.35f));
  } else if (kind == 1) {  // spent: the ring falling away
    s.Add(Blip(0.f, 0.12f, Note(19), Wave::Square, 0.35f));
    s.Add(Blip(0.08f, 0.3f, Note(12), Wave::Square, 0.3f));
  } else {  // picked up on the field: one short ding
    s.Add(Blip(0.f, 0.22f, Note(21), Wave::Triangle, 0.8f));
    // Twelve semitones above the ding, so twice its frequency, and less than half as long.
    s.Add(Blip(0.f, 0.1f, Note(33), Wave::Sine, 0.2f));
  }
  return s;
}

Synth Gems(int kind) {  // crystal: high sines with inharmonic partials
  Synth s(Rate, 0.7f);
  const float up[] = {Note(24), Note(28), Note(31), Note(36)};
  for (int i = 0; i < 4; ++i) {
    // Kind 0 climbs through the four notes, and any other kind plays them downwards: at i = 0 it
    // takes up[3], at i = 3 up[0].
    const float hz = kind == 0 ? up[i] : up[3 - i];
    s.Add(Blip(0.07f * float(i), 0.3f, hz, Wave::Sine, 0.5f));
    s.Add(Blip(0.07f * float(i), 0.12f, hz * 2.4f, Wave::Sine, 0.15f));
  }
  return s;
}

Synth Whoosh(int i) {  // air past the ear: a band of noise sweeping up and back
  const float length = 0.3f + 0.1f * float(i);
  // The third Synth argument differs for each variant and each recipe that passes one: 11 to 13
  // for the three clips here, 31 to 33 in WinVoice, 41 in Key.
  Synth s(Rate, length, 11 + uint32_t(i));
  const float centre = 700.f + 450.f * float(i);
  // Both limits of the band rise over the clip: for i = 1 the centre is 1150, the lower limit goes
  // from 345 to 1610 and the upper from 1150 to 3450. The envelope times are fractions of length,
  // so a longer variant keeps the same shape.
  s.Add(Noise{.length = length, .env = {length * 0.45f, 0.f, 1.f, length * 0.5f}, .lowFrom = centre * 0.3f,
              .lowTo = centre * 1.4f, .highFrom = centre, .highTo = centre * 3.f});
  return s;
}

Synth WinVoice(int i) {  // vowel-like cheers, not speech
  Synth s(Rate, 0.9f, 31 + uint32_t(i));
  if (i == 0) {  // "yeah!"
    s.Add(Voice{.length = 0.6f, .pitchFrom = 230.f, .pitchTo = 170.f, .from = Synth::I, .to = Synth::A});
  } else if (i == 1) {  // "woo-hoo"
    s.Add(Voice{.length = 0.3f, .pitchFrom = 260.f, .pitchTo = 320.f, .from = Synth::U, .to = Synth::O});
    // Follows after a gap of 0.02 and at nearly the pitch where the first part ended, 330 after
    // 320, so the two parts join into one call.
    s.Add(Voice{.at = 0.32f, .length = 0.5f, .pitchFrom = 330.f, .pitchTo = 240.f, .from = Synth::O, .to = Synth::U});
  } else {  // "hey-ah"
    s.Add(Voice{.length = 0.35f, .pitchFrom = 190.f, .pitchTo = 210.f, .from = Synth::E, .to = Synth::I});
    // Starts at the moment and the pitch where the first part ends, then falls.
    s.Add(Voice{.at = 0.35f, .length = 0.5f, .pitchFrom = 210.f, .pitchTo = 150.f, .from = Synth::A, .to = Synth::O});
  }
  return s;
}

// --- world sounds (positional) -------------------------------------------------------------

Synth Key() {  // keys jingling: short metallic strikes
  Synth s(Rate, 0.45f, 41);
  // The pitches go up, down and up again, not along a scale, which makes the strikes jingle and
  // not play a tune.
  const float hz[] = {2350.f, 3100.f, 2700.f, 3500.f};
  for (int i = 0; i < 4; ++i) {
    s.Add(Blip(0.05f * float(i), 0.2f, hz[i], Wave::Sine, 0.4f));
    // The overtone dies away well before its strike: 0.08 against 0.2.
    s.Add(Blip(0.05f * float(i), 0.08f, hz[i] * 1.51f, Wave::Sine, 0.2f));
  }
  return s;
}

Synth Item() {  // a power-up pickup: a quick rising square chirp
  Synth s(Rate, 0.3f);
  s.Add(Tone{.length = 0.12f, .from = 520.f, .to = 1040.f, .wave = Wave::Square, .amp = 0.4f, .env = Synth::Pluck(0.12f)});
  // Each chirp doubles its pitch. The second starts one and a half times higher than the first and
  // 0.02 before that one ends, leaving no gap.
  s.Add(Tone{.at = 0.1f, .length = 0.18f, .from = 780.f, .to = 1560.f, .wave = Wave::Square, .amp = 0.4f, .env = Synth::Pluck(0.18f)});
  return s;
}

Synth Jump() {  // a springy "boing" off the pad
  Synth s(Rate, 0.4f);
  // The pitch triples over the tone while the vibrato makes it wobble like a spring.
  s.Add(Tone{.length = 0.35f, .from = 260.f, .to = 780.f, .wave = Wave::Triangle, .env = Synth::Pluck(0.35f),
             .vibratoHz = 14.f, .vibratoDepth = 0.04f});
  return s;
}

Synth EnemyStaticKick() {  // a padded dummy knocked flat: a big hollow thump
  Synth s(Rate, 0.5f, 51);
  Thud(s, 0.f, 110.f, 0.4f, 1.f);
  // A short crack over the start of the thump; its band stays at 300 to 3000 because the from and
  // to values are equal.
  s.Add(Noise{.length = 0.08f, .amp = 0.5f, .env = Synth::Pluck(0.08f), .lowFrom = 300.f, .lowTo = 300.f, .highFrom = 3000.f,
              .highTo = 3000.f});
  return s;
}

Synth FootStep(int i) {  // cleats on turf: a short dull scuff
  Synth s(Rate, 0.12f, 61 + uint32_t(i));
  const float top = 900.f + 350.f * float(i);
  // The length grows with i: variant 3 lasts 0.12, which fills the clip, so a further variant
  // would need a longer one.
  s.Add(Noise{.length = 0.09f + 0.01f * float(i), .amp = 0.8f, .env = Synth::Pluck(0.07f), .lowFrom = 80.f, .lowTo = 80.f,
              .highFrom = top, .highTo = top * 0.5f});
  // A small low tone that gives the scuff some weight, from 90 Hz in variant 0 to 135 Hz in
  // variant 3.
  s.Add(Blip(0.f, 0.05f, 90.f + 15.f * float(i), Wave::Sine, 0.5f));
  return s;
}

Synth EnemyKick(int i) {  // a tackle: body thump, pads clacking, a grunt
  Synth s(Rate, 0.45f, 71 + uint32_t(i));
  Thud(s, 0.f, 130.f + 25.f * float(i), 0.25f, 1.f);
  s.Add(Noise{.length = 0.05f, .amp = 0.6f, .env = Synth::Pluck(0.05f), .lowFrom = 1200.f, .lowTo = 1200.f,
              .highFrom = 5000.f, .highTo = 5000.f});
  // The grunt comes 0.04 after the blow. It starts at 140, 160 or 180 Hz by variant and drops to
  // 100 in each.
  s.Add(Voice{.at = 0.04f, .length = 0.18f, .pitchFrom = 140.f + 20.f * float(i), .pitchTo = 100.f, .from = Synth::U,
              .to = Synth::O, .amp = 0.5f, .env = Synth::Hold(0.01f, 0.08f)});
  return s;
}

Synth Break(int i) {  // a crate or wall bursting: a crash that crackles out
  Synth s(Rate, 0.7f, 81 + uint32_t(i));
  Thud(s, 0.f, 90.f + 20.f * float(i), 0.2f, 0.8f);
  // The grain rate is 30, 45 or 60 by variant. The upper limit falls from 8000 to 2500, so the
  // crash grows duller as it dies away, long after the thud has ended.
  s.Add(Noise{.length = 0.6f, .env = Synth::Pluck(0.5f), .lowFrom = 300.f + 150.f * float(i), .lowTo = 200.f,
              .highFrom = 8000.f, .highTo = 2500.f, .grainRate = 30.f + 15.f * float(i)});
  return s;
}

Synth WaterSplash(int i) {  // a splash, then bubbles
  Synth s(Rate, 0.7f, 91 + uint32_t(i));
  s.Add(Noise{.length = 0.35f, .env = Synth::Pluck(0.3f), .lowFrom = 400.f, .lowTo = 900.f, .highFrom = 6000.f,
              .highTo = 2500.f, .grainRate = 45.f + 10.f * float(i)});
  for (int b = 0; b < 4; ++b) {
    // Mixes up the order of the bubbles: for i = 0 the remainders are 0, 3, 1, 4, giving 500,
    // 1010, 670 and 1180 Hz. As 3 and 5 share no factor, the four bubbles of one variant differ in
    // pitch.
    const float hz = 500.f + 170.f * float((b * 3 + i) % 5);
    // The first bubble starts at 0.2, while the splash still sounds until 0.35.
    s.Add(Tone{.at = 0.2f + 0.09f * float(b), .length = 0.06f, .from = hz, .to = hz * 1.8f, .amp = 0.3f,
               .env = Synth::Pluck(0.06f)});
  }
  return s;
}

Synth PickTeammate(int i) {  // a high-five slap and a short "hup!"
  Synth s(Rate, 0.4f, 101 + uint32_t(i));
  s.Add(Noise{.length = 0.04f, .amp = 0.8f, .env = Synth::Pluck(0.04f), .lowFrom = 900.f, .lowTo = 900.f,
              .highFrom = 7000.f, .highTo = 7000.f});
  const Synth::Vowel vowels[] = {Synth::U, Synth::E, Synth::A};
  // The opening vowel changes with the variant, and the remainder keeps the index inside the
  // table. The pitch rises by 50 Hz in each: 200 to 250 for i = 0, 230 to 280 for i = 1.
  s.Add(Voice{.at = 0.05f, .length = 0.22f, .pitchFrom = 200.f + 30.f * float(i), .pitchTo = 250.f + 30.f * float(i),
              .from = vowels[i % 3], .to = Synth::A, .amp = 0.7f, .env = Synth::Hold(0.015f, 0.1f)});
  return s;
}

}  // namespace recipe
}  // namespace

// --- Fill ----------------------------------------------------------------------------------

void SoundBank::Fill(Audio& audio, AudioManager& m) {
  // The bank owns the clips and AudioManager gets plain pointers to them. Clearing destroys the
  // clips of an earlier call, so pointers taken from that call are no longer valid; the
  // assignments below replace the ones in m.
  clips_.clear();
  auto make = [&](std::string name, const Synth& s) {
    // The sound is computed here, once per clip. The vector may move its unique_ptrs as it grows,
    // but the clips themselves stay put, so the pointers returned earlier remain good.
    clips_.push_back(std::make_unique<AudioClip>(audio, std::move(name), s.sampleRate(), s.Pcm()));
    return clips_.back().get();
  };
  auto list = [&](std::vector<const AudioClip*>& out, const char* name, int count, Synth (*build)(int)) {
    // Emptied first, so that a second Fill replaces the list and doesn't add to it.
    out.clear();
    // The recipe's argument, the place in the list and the number in the name are the same i:
    // Coins0, Coins1, Coins2.
    for (int i = 0; i < count; ++i) out.push_back(make(std::string(name) + std::to_string(i), build(i)));
  };

  m.CountdownClip = make("Countdown", recipe::Countdown());
  m.SuccessClip = make("Success", recipe::Success());
  m.FailedClip = make("Failed", recipe::Failed());
  m.KeyClip = make("Key", recipe::Key());
  m.ItemClip = make("Item", recipe::Item());
  m.ChestOpenClip = make("ChestOpen", recipe::ChestOpen());
  m.ShowChestsClip = make("ShowChests", recipe::ShowChests());
  m.ShowRateUsClip = make("ShowRateUs", recipe::ShowRateUs());
  m.ShowRewardUsClip = make("ShowRewardUs", recipe::ShowReward());
  m.NoCurrencyClip = make("NoCurrency", recipe::NoCurrency());
  m.UpgradeClip = make("Upgrade", recipe::Upgrade());
  m.EnemyStaticKickClip = make("EnemyStaticKick", recipe::EnemyStaticKick());
  m.JumpClip = make("Jump", recipe::Jump());
  m.BallDownClip = make("BallDown", recipe::BallDown());
  // Index 0 is the confirm sound and index 1 the back sound.
  m.UIClip = {make("UIConfirm", recipe::UiConfirm()), make("UIBack", recipe::UiBack())};
  // The counts go with the recipes: Coins tells three kinds apart and Gems two, so a larger count
  // would just repeat the last kind under a new name.
  list(m.CoinsClip, "Coins", 3, recipe::Coins);
  list(m.GemsClip, "Gems", 2, recipe::Gems);
  list(m.WhooshClip, "Whoosh", 3, recipe::Whoosh);
  list(m.footSteps, "FootStep", 4, recipe::FootStep);
  list(m.enemyKick, "EnemyKick", 3, recipe::EnemyKick);
  list(m.BreakClip, "Break", 3, recipe::Break);
  list(m.WinVoiceClip, "WinVoice", 3, recipe::WinVoice);
  list(m.WaterSplashClip, "WaterSplash", 3, recipe::WaterSplash);
  list(m.PickTeammateClip, "PickTeammate", 3, recipe::PickTeammate);
}
