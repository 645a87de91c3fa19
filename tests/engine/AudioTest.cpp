// The sound device on OpenAL Soft's loopback: what a source plays is rendered and measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/SoundSource.h"

namespace {

// The factor 6.2831853 is two pi, so hz counts whole waves per second. The amplitude of 20000 is
// about 0.61 of the 16-bit range, well above the 0.15 the tests listen for. The length is cut to
// whole samples: 0.2 s at 22050 Hz gives 4410.
std::vector<int16_t> Sine(float hz, float seconds, int rate = 22050) {
  std::vector<int16_t> s(size_t(seconds * float(rate)));
  for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(20000.f * std::sin(6.2831853f * hz * float(i) / float(rate)));
  return s;
}

struct Peaks {
  float left = 0.f, right = 0.f;
  float both() const { return std::max(left, right); }
};

// Renders `seconds` of the loopback and returns the loudest sample of each channel.
Peaks Render(Audio& audio, float seconds) {
  // The buffer holds interleaved floats, frames times channels, while the call below takes its
  // size in frames.
  std::vector<float> buf(size_t(seconds * Audio::LoopbackRate) * Audio::LoopbackChannels);
  // A failed render marks the test as failed but lets it run on. The buffer starts as zeros, so a
  // render that wrote nothing would measure as silence.
  EXPECT_TRUE(audio.Render(buf.data(), int(buf.size() / Audio::LoopbackChannels)));
  Peaks p;
  // The stride of 2 assumes stereo with left first, so LoopbackChannels must stay 2 for this loop
  // to be right.
  for (size_t i = 0; i < buf.size(); i += 2) {
    p.left = std::max(p.left, std::abs(buf[i]));
    p.right = std::max(p.right, std::abs(buf[i + 1]));
  }
  return p;
}

class AudioLoopback : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the world must exist before its
  // audio is referenced, and the clip must go while that audio is still alive.
  World world{WorldOptions{.sound = true}};
  Audio& audio = world.audio();
  AudioClip tone{audio, "tone", 22050, Sine(440.f, 0.2f)};
};

}  // namespace

TEST_F(AudioLoopback, HeadlessOpensTheLoopbackAndAPlayIsHeardThenEnds) {
  ASSERT_TRUE(audio.open());
  ASSERT_TRUE(audio.loopback());
  ASSERT_NE(tone.buffer(), 0u);
  SoundSource flat(audio, {});
  // Exact zero is expected here: a source that has played nothing adds no noise to the mix.
  EXPECT_EQ(Render(audio, 0.05f).both(), 0.f);
  flat.PlayOneShot(&tone);
  // A play counts as playing at once, before a single sample has been rendered.
  EXPECT_TRUE(flat.IsPlaying());
  EXPECT_GT(Render(audio, 0.1f).both(), 0.15f);
  // With the 0.1 s above, 0.25 s have now been rendered since the play, which is more than the
  // clip's 0.2 s. The loopback's clock moves only when something renders it, so no waiting is
  // needed.
  Render(audio, 0.15f);  // past the clip's end
  EXPECT_FALSE(flat.IsPlaying());
  EXPECT_EQ(Render(audio, 0.05f).both(), 0.f);
  EXPECT_EQ(flat.plays(), 1);
}

TEST_F(AudioLoopback, MasterVolumeAndMutingSilenceOutputIndependently) {
  SoundSource flat(audio, {});
  struct Case {
    float master;
    bool muted;
    bool heard;
  };
  // Both settings are set anew in each case. The last case comes after a muted one at volume zero,
  // so it also shows that sound returns once both are lifted.
  for (const Case c : {Case{1.f, false, true}, Case{0.f, false, false}, Case{1.f, true, false}, Case{0.f, true, false},
                       Case{0.5f, false, true}}) {
    audio.SetMasterVolume(c.master);
    audio.SetMuted(c.muted);
    flat.PlayOneShot(&tone);
    EXPECT_EQ(Render(audio, 0.05f).both() > 0, c.heard) << "master " << c.master << " muted " << c.muted;
    // Drains the clip: 0.05 s and 0.2 s together outlast its 0.2 s, so no tail is heard in the
    // next case.
    Render(audio, 0.2f);
  }
  // Muting keeps the game's setting for when focus returns.
  audio.SetMasterVolume(0.7f);
  audio.SetMuted(true);
  // Muting must not be done by writing zero into the master volume, or the game's 0.7 would be
  // lost.
  EXPECT_FLOAT_EQ(audio.masterVolume(), 0.7f);
}

TEST_F(AudioLoopback, PositionalSoundsFallOffAndPanToTheirSide) {
  SoundSource::Settings settings{.positional = true, .referenceDistance = 2.f, .maxDistance = 100.f};
  SoundSource source(audio, settings);
  audio.SetListener(Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f));  // facing +z, +x on the right
  // The position is set before the play because a one-shot keeps the place where it was started.
  // The first 0.1 s is measured and another 0.2 s is thrown away, so the 0.2 s clip has ended
  // before the next call.
  auto playAt = [&](const Vec3& p) {
    source.SetPosition(p);
    source.PlayOneShot(&tone);
    const Peaks peaks = Render(audio, 0.1f);
    Render(audio, 0.2f);
    return peaks;
  };
  const Peaks near = playAt({0.f, 0.f, 3.f});
  const Peaks far = playAt({0.f, 0.f, 40.f});
  // Distances 3 and 40 both lie between the reference distance of 2 and the maximum of 100. The
  // far sound must be less than a third as loud, yet the next check wants it still audible.
  EXPECT_GT(near.both(), 3 * far.both());
  EXPECT_GT(far.both(), 0.f);
  const Peaks right = playAt({5.f, 0.f, 0.f});
  // A factor of two between the channels asks for clear panning but not for full separation, as
  // some sound may reach the other side.
  EXPECT_GT(right.right, 2 * right.left);
  const Peaks left = playAt({-5.f, 0.f, 0.f});
  EXPECT_GT(left.left, 2 * left.right);
  // The listener turned round (facing -z): the same place is now on its left.
  audio.SetListener(Vec3(0.f), math::Euler(0.f, 180.f, 0.f));
  const Peaks turned = playAt({5.f, 0.f, 0.f});
  EXPECT_GT(turned.left, 2 * turned.right);
}

TEST_F(AudioLoopback, TheListenerComponentCarriesTheListenerWithItsObject) {
  GameObject& camera = world.CreateObject("Camera");
  camera.AddComponent<AudioListener>();
  camera.transform.SetPosition({10.f, 0.f, 0.f});
  // The component passes its object's position to the audio during a frame. This frame also
  // advances the loopback, so the tone is started after it.
  world.Frame(1.f / 60.f);
  EXPECT_EQ(audio.listenerPosition(), Vec3(10.f, 0.f, 0.f));
  SoundSource source(audio, {.positional = true, .referenceDistance = 2.f});
  // The place is chosen to tell the two listeners apart: x = 5 is on the left of one at x = 10,
  // but on the right of one still at the origin. A listener that had not moved would fail the last
  // check.
  source.SetPosition({5.f, 0.f, 0.f});  // left of a listener at x = 10 facing +z
  source.PlayOneShot(&tone);
  const Peaks p = Render(audio, 0.1f);
  EXPECT_GT(p.left, 2 * p.right);
}

// One source starts the same clip twice from opposite sides. If moving the source dragged its
// playing sounds along, both would come from the right and the left channel would be too quiet. If
// the second play cut off the first, the left would also fail.
TEST_F(AudioLoopback, OneShotsOverlapAndAMovedSourceLeavesEarlierSoundsInPlace) {
  SoundSource::Settings settings{.positional = true, .referenceDistance = 2.f};
  SoundSource source(audio, settings);
  source.SetPosition({-5.f, 0.f, 0.f});
  source.PlayOneShot(&tone);
  source.SetPosition({5.f, 0.f, 0.f});
  source.PlayOneShot(&tone);
  const Peaks p = Render(audio, 0.1f);
  // Both sides sound at once: the first one-shot stayed on the left.
  EXPECT_GT(p.left, 0.1f);
  EXPECT_GT(p.right, 0.1f);
}

// The pool has a fixed number of voices, and a new play on a full pool must take one over. Clip
// lengths and start order are arranged so that taking the oldest voice and taking the one nearest
// its end give different results.
TEST_F(AudioLoopback, AFullPoolGivesUpTheVoiceNearestItsEnd) {
  AudioClip shorter(audio, "shorter", 22050, Sine(300.f, 1.f));
  AudioClip longer(audio, "longer", 22050, Sine(500.f, 2.f));
  SoundSource a(audio, {}), b(audio, {}), c(audio, {});
  const int voices = audio.voiceCount();
  ASSERT_GE(voices, 16);
  // b's first sound is the oldest, a's the one with least left to play.
  b.PlayOneShot(&longer);
  a.PlayOneShot(&shorter);
  // Starts at 2 because the two plays above already hold a voice each; the loop fills the pool
  // exactly.
  for (int i = 2; i < voices; ++i) b.PlayOneShot(&longer);
  // After 0.1 s the short sound has 0.9 s left and the long ones about 1.9 s, so a holds the voice
  // to give up.
  Render(audio, 0.1f);
  // Filling the pool must not have taken a voice from a, or the check after the next play would
  // prove nothing.
  ASSERT_TRUE(a.IsPlaying(&shorter));
  c.PlayOneShot(&tone);
  EXPECT_TRUE(c.IsPlaying(&tone));
  EXPECT_FALSE(a.IsPlaying()) << "the sound nearest its end made room";
  EXPECT_TRUE(b.IsPlaying(&longer));
}

// Here the world's own frame renders the loopback by the frame's length, with no call to Render.
// lastPeak must fall back to zero after the clip, so it is not a running maximum over the test.
TEST_F(AudioLoopback, FrameAdvancesTheLoopbackInRealTime) {
  SoundSource flat(audio, {});
  world.Frame(1.f / 60.f);
  EXPECT_EQ(audio.lastPeak(), 0.f);
  flat.PlayOneShot(&tone);
  world.Frame(1.f / 60.f);
  EXPECT_GT(audio.lastPeak(), 0.15f);
  world.RunFor(0.25f);  // the 0.2 s clip has ended on simulated time
  EXPECT_FALSE(flat.IsPlaying());
  EXPECT_EQ(audio.lastPeak(), 0.f);
}

// The clip dies at the end of the inner scope while its source still plays it. Destroying the clip
// has to stop that voice, as the source outlives it and is asked about its state afterwards.
TEST_F(AudioLoopback, ABufferInUseCanBeReleased) {
  SoundSource flat(audio, {});
  {
    AudioClip shortLived(audio, "short", 22050, Sine(300.f, 0.5f));
    flat.PlayOneShot(&shortLived);
    EXPECT_TRUE(flat.IsPlaying());
  }
  EXPECT_FALSE(flat.IsPlaying());
  EXPECT_EQ(Render(audio, 0.05f).both(), 0.f);
}

TEST(AudioSilent, WithoutADeviceEveryPlayIsANoOpThatStillCounts) {
  World world;  // sound off
  Audio& audio = world.audio();
  EXPECT_FALSE(audio.open());
  AudioClip clip(audio, "tone", 22050, Sine(440.f, 0.1f));
  EXPECT_EQ(clip.buffer(), 0u);
  // The samples stay readable without a device: 0.1 s at 22050 Hz is 2205 of them, though no
  // buffer was made.
  EXPECT_EQ(clip.samples().size(), 2205u);
  SoundSource source(audio, {.positional = true});
  source.PlayOneShot(&clip);
  source.PlayOneShot(nullptr);
  // A null clip counts as a play too, so game code can test what it triggered without a device.
  EXPECT_EQ(source.plays(), 2);
  EXPECT_FALSE(source.IsPlaying());
  // Room for two stereo frames, matching the frame count passed below.
  float out[4];
  EXPECT_FALSE(audio.Render(out, 2));
  audio.SetMasterVolume(3.f);
  // The volume is clamped to 1 and stored even with no device open.
  EXPECT_FLOAT_EQ(audio.masterVolume(), 1.f);
  world.Frame(1.f / 60.f);
  EXPECT_EQ(audio.lastPeak(), 0.f);
}

TEST(AudioSilent, AnEmptyClipWarnsAndPlaysSilence) {
  World world{WorldOptions{.sound = true}};
  Log::StartCapture();
  // The warning comes from the constructor, so the capture needs to span just this line. The text
  // can still be searched after the capture stops.
  AudioClip empty(world.audio(), "nothing", 22050, {});
  Log::StopCapture();
  EXPECT_TRUE(Log::CapturedContains("sound clip nothing is empty; it will play silence"));
  EXPECT_EQ(empty.buffer(), 0u);
  SoundSource flat(world.audio(), {});
  flat.PlayOneShot(&empty);
  EXPECT_EQ(flat.plays(), 1);
  EXPECT_FALSE(flat.IsPlaying());
}

// OpenAL calls act on the current context, so the two worlds' calls are interleaved here: a call
// meant for one must not land on the other. Silencing b leaves a at full volume, and each render
// must return its own world's sound.
TEST(AudioDevices, TwoWorldsKeepTheirOwnDevices) {
  World a{WorldOptions{.sound = true}};
  World b{WorldOptions{.sound = true}};
  AudioClip clipA(a.audio(), "a", 22050, Sine(440.f, 0.2f));
  AudioClip clipB(b.audio(), "b", 22050, Sine(440.f, 0.2f));
  SoundSource sourceA(a.audio(), {});
  SoundSource sourceB(b.audio(), {});
  b.audio().SetMasterVolume(0.f);
  sourceA.PlayOneShot(&clipA);
  sourceB.PlayOneShot(&clipB);
  EXPECT_GT(Render(a.audio(), 0.05f).both(), 0.15f);
  EXPECT_EQ(Render(b.audio(), 0.05f).both(), 0.f);
}

TEST(AudioDevices, TheWindowOpensARealDeviceOrWarnsAndRunsSilent) {
  // Under the test script ALSOFT_DRIVERS=null makes this the null device; on a machine with
  // neither a card nor that variable, opening fails and the world must still run.
  Log::StartCapture();
  World world{WorldOptions{.headless = false, .sound = true}};
  Log::StopCapture();
  Audio& audio = world.audio();
  // With headless off the loopback is not used, whether or not a device opened. That is why Render
  // has to refuse at the end of the test in both cases.
  EXPECT_FALSE(audio.loopback());
  if (!audio.open()) {
    EXPECT_TRUE(Log::CapturedContains("no sound device could be opened; running silent"));
  }
  AudioClip clip(audio, "tone", 22050, Sine(440.f, 0.1f));
  SoundSource flat(audio, {});
  flat.PlayOneShot(&clip);
  EXPECT_EQ(flat.plays(), 1);
  // A buffer exists exactly when a device is open, so this one check covers both outcomes.
  EXPECT_EQ(clip.buffer() != 0, audio.open());
  float out[2];
  EXPECT_FALSE(audio.Render(out, 1));
}
