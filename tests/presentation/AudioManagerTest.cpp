// The game's sound manager on a headless loopback device: its pool, its two tables of plays,
// the sound setting and the light pulse of interface taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "presentation/AudioManager.h"

namespace {

// Sound moves on only when Heard renders it, so these tests measure output without waiting in real
// time. A test that needs silence first must call Drain.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManager& Make(int poolSize = AudioManager::DefaultPoolSize) {
    return world.CreateObject("Audio").AddComponent<AudioManager>(poolSize);
  }
  // The loudest sample of the next `seconds` of output.
  // (Full scale is 1.)
  float Heard(float seconds = 0.05f) {
    // The buffer holds one float per channel per frame, while Render counts frames, hence the
    // division by the channel count on the next line.
    std::vector<float> buf(size_t(seconds * Audio::LoopbackRate) * Audio::LoopbackChannels);
    EXPECT_TRUE(world.audio().Render(buf.data(), int(buf.size() / Audio::LoopbackChannels)));
    float peak = 0.f;
    for (float s : buf) peak = std::max(peak, std::abs(s));
    return peak;
  }
  // Three seconds outlast every clip of the bank, which are all under 2 s, so whatever is heard
  // next comes from a later play.
  void Drain() { Heard(3.f); }

  World world{WorldOptions{.sound = true}};
};

// One named call, so that a failure inside a table loop tells which play went wrong.
struct Play {
  const char* name;
  std::function<void(AudioManager&)> call;
};

const Vec3 Here{0.f, 0.f, 2.f};

// Plays without a place. They all go through the single source m.sound, whose play count the table
// test checks.
const std::vector<Play>& FlatPlays() {
  static const std::vector<Play> plays = {
      {"PlayUI(0)", [](AudioManager& m) { m.PlayUI(0); }},
      {"PlayUI(1)", [](AudioManager& m) { m.PlayUI(1); }},
      {"PlayReady", [](AudioManager& m) { m.PlayReady(); }},
      {"PlaySuccess", [](AudioManager& m) { m.PlaySuccess(); }},
      {"PlayFailed", [](AudioManager& m) { m.PlayFailed(); }},
      {"PlayChestOpened", [](AudioManager& m) { m.PlayChestOpened(); }},
      {"PlayShowChest", [](AudioManager& m) { m.PlayShowChest(); }},
      {"PlayShowReward", [](AudioManager& m) { m.PlayShowReward(); }},
      {"PlayShowRateUs", [](AudioManager& m) { m.PlayShowRateUs(); }},
      {"PlayNoCurrency", [](AudioManager& m) { m.PlayNoCurrency(); }},
      {"PlayUpgrade", [](AudioManager& m) { m.PlayUpgrade(); }},
      {"PlayBallDown", [](AudioManager& m) { m.PlayBallDown(); }},
      {"PlayCoins(0)", [](AudioManager& m) { m.PlayCoins(0); }},
      {"PlayCoins(1)", [](AudioManager& m) { m.PlayCoins(1); }},
      {"PlayCoins(2)", [](AudioManager& m) { m.PlayCoins(2); }},
      {"PlayGems(0)", [](AudioManager& m) { m.PlayGems(0); }},
      {"PlayGems(1)", [](AudioManager& m) { m.PlayGems(1); }},
      {"PlayWhoosh", [](AudioManager& m) { m.PlayWhoosh(); }},
      {"PlayWinVoice", [](AudioManager& m) { m.PlayWinVoice(); }},
  };
  return plays;
}

// Plays with a place. Each takes the pool source that soundID points at and then moves soundID on.
const std::vector<Play>& PositionalPlays() {
  static const std::vector<Play> plays = {
      {"PlayKey", [](AudioManager& m) { m.PlayKey(Here); }},
      {"PlayItem", [](AudioManager& m) { m.PlayItem(Here); }},
      {"PlayJump", [](AudioManager& m) { m.PlayJump(Here); }},
      {"PlayEnemyStaticKick", [](AudioManager& m) { m.PlayEnemyStaticKick(Here); }},
      {"PlayFootStep", [](AudioManager& m) { m.PlayFootStep(Here); }},
      {"PlayEnemyKick", [](AudioManager& m) { m.PlayEnemyKick(Here); }},
      {"PlayBreak", [](AudioManager& m) { m.PlayBreak(Here); }},
      {"PlayWaterSplash", [](AudioManager& m) { m.PlayWaterSplash(Here); }},
      {"PlayPickTeammate", [](AudioManager& m) { m.PlayPickTeammate(Here); }},
  };
  return plays;
}

}  // namespace

TEST_F(AudioManagerTest, RegistersItsSlotUntilTheWorldGoes) {
  {
    // A second world is used because its end must come before the last check. The fixture's own
    // world makes no manager in this test, so nothing else fills the slot.
    World w;
    AudioManager& m = w.CreateObject("Audio").AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance, &m);
  }
  EXPECT_EQ(AudioManager::Instance, nullptr);
}

TEST_F(AudioManagerTest, EveryPlayOfBothTablesIsHeard) {
  AudioManager& m = Make();
  for (const Play& p : FlatPlays()) {
    // The count is taken afresh for each entry, so a play that starts two sounds, or none, fails
    // under its own name.
    const int64_t before = m.sound->plays();
    p.call(m);
    EXPECT_EQ(m.sound->plays(), before + 1) << p.name;
    EXPECT_NE(m.sound->lastClip(), nullptr) << p.name;
    EXPECT_GT(Heard(0.4f), 0.05f) << p.name;
    // Without this the tail of one clip could pass for the sound of the next, and a silent play
    // would go unnoticed.
    Drain();
  }
  for (const Play& p : PositionalPlays()) {
    // soundID has to be read before the call: the play uses this source and leaves soundID at the
    // next one.
    const int id = m.soundID;
    p.call(m);
    EXPECT_EQ(m.sounds[size_t(id)]->position(), Here) << p.name;
    EXPECT_NE(m.sounds[size_t(id)]->lastClip(), nullptr) << p.name;
    EXPECT_GT(Heard(0.4f), 0.05f) << p.name;
    Drain();
  }
}

TEST_F(AudioManagerTest, FourPositionalPlaysOnAPoolOfThreeUseSources0120) {
  AudioManager& m = Make(3);
  ASSERT_EQ(m.sounds.size(), 3u);
  std::vector<int> used;
  const Vec3 places[] = {{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, {4.f, 0.f, 0.f}};
  for (const Vec3& p : places) {
    used.push_back(m.soundID);
    m.PlayFootStep(p);
  }
  // With three sources the fourth play wraps round: soundID goes 0, 1, 2, 0 and ends at 1. Source
  // 0 has then played twice and stands at the fourth place, while source 2 keeps the third.
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(m.soundID, 1);
  EXPECT_EQ(m.sounds[0]->plays(), 2);
  EXPECT_EQ(m.sounds[1]->plays(), 1);
  EXPECT_EQ(m.sounds[2]->plays(), 1);
  EXPECT_EQ(m.sounds[0]->position(), places[3]);
  EXPECT_EQ(m.sounds[2]->position(), places[2]);
}

TEST_F(AudioManagerTest, WithTheSoundSettingOffEverythingRunsButNothingIsHeard) {
  AudioManager& m = Make(3);
  // The setting only turns the master volume to 0. Sources still start, counts still rise and the
  // pool still turns, so game code need not ask about the setting before it plays.
  m.setSound(false);
  EXPECT_FLOAT_EQ(world.audio().masterVolume(), 0.f);
  m.PlaySuccess();
  m.PlayBreak(Here);
  m.PlayKey(Here);
  EXPECT_EQ(Heard(0.3f), 0.f);
  // Two of the three plays have a place, so the pool moves from 0 to 2. PlaySuccess uses m.sound
  // and leaves soundID alone.
  EXPECT_EQ(m.soundID, 2);
  EXPECT_EQ(m.sound->plays(), 1);
  EXPECT_TRUE(m.sound->IsPlaying());  // playing, at zero volume

  m.setSound(true);
  EXPECT_FLOAT_EQ(world.audio().masterVolume(), 1.f);
  m.PlayBreak(Here);
  EXPECT_GT(Heard(), 0.05f);
  // The break took source 2, the last of three, so the index wrapped to 0.
  EXPECT_EQ(m.soundID, 0);
}

TEST_F(AudioManagerTest, InterfaceTapsPulseLightlyAndOnlyWhileHapticsAreOn) {
  AudioManager& m = Make();
  Haptics& h = world.haptics();
  m.PlayUI(0);
  m.PlayUI(1);
  m.PlaySuccess();  // no pulse of its own
  EXPECT_EQ(h.count(HapticPulse::LightImpact), 2);
  h.SetActive(false);
  // Clears the earlier taps and the success sound, so that the sound measured below can only be
  // the tap made with haptics off.
  Drain();
  m.PlayUI(0);
  EXPECT_EQ(h.count(HapticPulse::LightImpact), 2);
  EXPECT_GT(Heard(), 0.05f);  // the tap is still heard
}

TEST_F(AudioManagerTest, AnEntryOutOfRangeWarnsAndPlaysNothing) {
  AudioManager& m = Make();
  Log::StartCapture();
  // The index is checked at both ends: 2 is just past the last interface and gems sound, and -1
  // lies below the first coins sound.
  m.PlayUI(2);
  m.PlayCoins(-1);
  m.PlayGems(2);
  Log::StopCapture();
  EXPECT_TRUE(Log::CapturedContains("no interface sound 2; playing nothing"));
  EXPECT_TRUE(Log::CapturedContains("no coins sound -1; playing nothing"));
  EXPECT_TRUE(Log::CapturedContains("no gems sound 2; playing nothing"));
  // Exact zero is right here, since no source was started and nothing else feeds the output.
  EXPECT_EQ(Heard(), 0.f);
}

TEST_F(AudioManagerTest, RandomEntriesReachEveryVariation) {
  // With a pool of one, soundID always comes back to 0, so sounds[0] is the source of every
  // positional play below.
  AudioManager& m = Make(1);
  struct Case {
    const char* name;
    // A pointer to the manager's own list, so the test follows the bank when variations are added
    // to it.
    const std::vector<const AudioClip*>* list;
    std::function<void()> play;
    const SoundSource* source;
  };
  const Case cases[] = {
      {"footSteps", &m.footSteps, [&] { m.PlayFootStep(Here); }, m.sounds[0].get()},
      {"enemyKick", &m.enemyKick, [&] { m.PlayEnemyKick(Here); }, m.sounds[0].get()},
      {"BreakClip", &m.BreakClip, [&] { m.PlayBreak(Here); }, m.sounds[0].get()},
      {"WaterSplashClip", &m.WaterSplashClip, [&] { m.PlayWaterSplash(Here); }, m.sounds[0].get()},
      {"PickTeammateClip", &m.PickTeammateClip, [&] { m.PlayPickTeammate(Here); }, m.sounds[0].get()},
      {"WhooshClip", &m.WhooshClip, [&] { m.PlayWhoosh(); }, m.sound.get()},
      {"WinVoiceClip", &m.WinVoiceClip, [&] { m.PlayWinVoice(); }, m.sound.get()},
  };
  for (const Case& c : cases) {
    std::set<const AudioClip*> seen;
    // At even odds, a list of two would miss one of its clips in 100 draws with a chance of 2 in
    // 2^100. A much longer list would need more draws to stay reliable.
    for (int i = 0; i < 100; ++i) {
      c.play();
      const AudioClip* clip = c.source->lastClip();
      EXPECT_NE(std::find(c.list->begin(), c.list->end(), clip), c.list->end()) << c.name;
      seen.insert(clip);
    }
    EXPECT_EQ(seen.size(), c.list->size()) << c.name;
  }
}

TEST_F(AudioManagerTest, TheBankHoldsEveryClipEachWithItsOwnSound) {
  const auto start = std::chrono::steady_clock::now();
  AudioManager& m = Make();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // The time to build the bank is only recorded in the test report. No limit is set on it, so a
  // slow machine cannot fail the test.
  RecordProperty("bank_ms", std::to_string(ms));

  // A clip added to the manager as a single must be added here too, or none of the checks below
  // will cover it.
  const AudioClip* singles[] = {m.CountdownClip,    m.SuccessClip,   m.FailedClip,       m.KeyClip,
                                m.ItemClip,         m.ChestOpenClip, m.ShowChestsClip,   m.ShowRateUsClip,
                                m.ShowRewardUsClip, m.NoCurrencyClip, m.UpgradeClip,     m.EnemyStaticKickClip,
                                m.JumpClip,         m.BallDownClip};
  std::vector<const AudioClip*> all(std::begin(singles), std::end(singles));
  struct List {
    const std::vector<const AudioClip*>& clips;
    // A lower bound, so variations can be added without touching this test, while a list that
    // shrinks below it fails.
    size_t atLeast;
  };
  const List lists[] = {{m.UIClip, 2},    {m.CoinsClip, 3},       {m.GemsClip, 2},        {m.WhooshClip, 2},
                        {m.footSteps, 2}, {m.enemyKick, 2},       {m.BreakClip, 2},       {m.WinVoiceClip, 2},
                        {m.WaterSplashClip, 2}, {m.PickTeammateClip, 2}};
  for (const List& l : lists) {
    EXPECT_GE(l.clips.size(), l.atLeast);
    all.insert(all.end(), l.clips.begin(), l.clips.end());
  }
  // The set compares the samples themselves, not the pointers. Two clips with equal sound collapse
  // into one entry, and the set ends up smaller than the list of all clips.
  std::set<std::vector<int16_t>> sounds;
  std::set<std::string> names;
  for (const AudioClip* c : all) {
    ASSERT_NE(c, nullptr);
    // Buffer 0 is OpenAL's null buffer, so a clip holding it would have nothing to play.
    EXPECT_NE(c->buffer(), 0u) << c->name();
    EXPECT_GT(c->length(), 0.05f) << c->name();
    EXPECT_LT(c->length(), 2.f) << c->name();
    const auto& s = c->samples();
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    // Full scale for 16 bits is 32767, so every clip must peak above roughly three quarters of it.
    EXPECT_GT(peak, 25000) << c->name();  // normalised, not silent
    sounds.insert(s);
    names.insert(c->name());
  }
  EXPECT_EQ(sounds.size(), all.size());
  EXPECT_EQ(names.size(), all.size());
}

// On the sound device a window opens (the null driver here), mixing in real time: a run's
// field coins, about ten a second, must not cut the checkpoint's chord.
TEST(AudioManagerVoices, CoinsInQuickSuccessionLeaveTheSuccessChordSounding) {
  // This must run before the World opens its device, as the driver is chosen then. The last
  // argument, 0, keeps a driver already set in the environment.
  setenv("ALSOFT_DRIVERS", "null", 0);
  World world{WorldOptions{.headless = false, .sound = true}};
  ASSERT_TRUE(world.audio().open());
  ASSERT_FALSE(world.audio().loopback());
  EXPECT_GE(world.audio().voiceCount(), 64) << "the pool is what the device gives";
  AudioManager& m = world.CreateObject("Audio").AddComponent<AudioManager>();
  ASSERT_GT(m.SuccessClip->length(), 0.5f);
  const auto start = std::chrono::steady_clock::now();
  m.PlaySuccess();
  for (int i = 0; i < 5; ++i) {
    // A coin every 35 ms is about 28 a second, well above the rate in play. Five of them take
    // around 175 ms, far less than the half second the chord is known to last.
    std::this_thread::sleep_for(std::chrono::milliseconds(35));
    m.PlayCoins(2);
  }
  // Guards the checks below: on a stalled machine the chord could have ended by itself, and its
  // absence would say nothing about the coins.
  ASSERT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(int(m.SuccessClip->length() * 1000.f)));
  // Both clips are asked of the same source, so a coin must start beside the chord and not replace
  // it.
  EXPECT_TRUE(m.sound->IsPlaying(m.SuccessClip));
  EXPECT_TRUE(m.sound->IsPlaying(m.CoinsClip[2]));
}
