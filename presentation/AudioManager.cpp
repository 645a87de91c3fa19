/*
 * Plays the game's sounds through two routes. Flat sends interface and result sounds to one
 * non-positional source; At sends world sounds to a pool of positional sources used in rotation.
 * The Play methods choose a clip, by id through Entry or at random through AnyOf, and hand it to
 * one of the routes. Awake has to run first, since it creates the sources and fills the clip bank.
 */
#include "presentation/AudioManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "state/WalletEvents.h"

AudioManager* AudioManager::Instance = nullptr;

namespace {

// Up close (the runner, seen from the camera) sounds are at full volume; they fade over the
// length of lane the camera sees and stop falling beyond it.
constexpr SoundSource::Settings FlatSettings{.positional = false};
constexpr SoundSource::Settings PoolSettings{
    .positional = true, .referenceDistance = 8.f, .maxDistance = 60.f, .rolloff = 1.f};

}  // namespace

// At indexes the pool without a check, so a size of zero or less is replaced to guarantee at least
// one source.
AudioManager::AudioManager(int poolSize) : poolSize_(poolSize > 0 ? poolSize : DefaultPoolSize) {
  if (poolSize <= 0) Log::Warning("sound pool size %d is not positive; using %d", poolSize, DefaultPoolSize);
}

void AudioManager::Awake() {
  world().RegisterSlot(Instance, this);
  // The wallet asks for its sounds by event, and the currency decides which clip list the sound
  // number indexes.
  world().events.On<WalletSound>(*this, [](AudioManager& audio, WalletSound& e) {
    if (e.currency == WalletCurrency::Coins) audio.PlayCoins(e.sound);
    else audio.PlayGems(e.sound);
  });
  Audio& audio = world().audio();
  sound = std::make_unique<SoundSource>(audio, FlatSettings);
  sounds.clear();
  sounds.reserve(size_t(poolSize_));
  for (int i = 0; i < poolSize_; ++i) sounds.push_back(std::make_unique<SoundSource>(audio, PoolSettings));
  soundID = 0;
  bank_.Fill(audio, *this);
}

// Entry and AnyOf may yield null, which is passed on as it is, so PlayOneShot has to accept a null
// clip.
void AudioManager::Flat(const AudioClip* clip) { sound->PlayOneShot(clip); }

// Takes the next source in turn without asking whether it is still busy. With a pool of 8, the
// ninth sound returns to the first source and moves it to the new position.
void AudioManager::At(const AudioClip* clip, const Vec3& pos) {
  SoundSource& s = *sounds[size_t(soundID)];
  s.SetPosition(pos);
  s.PlayOneShot(clip);
  IncreaseSndID();
}

void AudioManager::IncreaseSndID() {
  ++soundID;
  if (soundID >= int(sounds.size())) soundID = 0;
}

// A wrong id costs a warning and silence, not an out-of-range read; `what` only names the list in
// the log.
const AudioClip* AudioManager::Entry(const std::vector<const AudioClip*>& list, int id, const char* what) const {
  if (id >= 0 && size_t(id) < list.size()) return list[size_t(id)];
  Log::Warning("no %s sound %d; playing nothing", what, id);
  return nullptr;
}

// Each call draws afresh, so the same clip can come twice in a row.
const AudioClip* AudioManager::AnyOf(const std::vector<const AudioClip*>& list) {
  if (list.empty()) return nullptr;
  return list[size_t(world().random.Range(0, int(list.size())))];
}

// Muting works on the master volume alone: the sources still get their clips, and the pulse in
// PlayUI is not affected.
void AudioManager::setSound(bool value) { world().audio().SetMasterVolume(value ? 1.f : 0.f); }

void AudioManager::PlayUI(int id) {
  world().haptics().Pulse(HapticPulse::LightImpact);
  Flat(Entry(UIClip, id, "interface"));
}
void AudioManager::PlayReady() { Flat(CountdownClip); }
void AudioManager::PlaySuccess() { Flat(SuccessClip); }
void AudioManager::PlayFailed() { Flat(FailedClip); }
void AudioManager::PlayChestOpened() { Flat(ChestOpenClip); }
void AudioManager::PlayShowChest() { Flat(ShowChestsClip); }
void AudioManager::PlayShowReward() { Flat(ShowRewardUsClip); }
void AudioManager::PlayShowRateUs() { Flat(ShowRateUsClip); }
void AudioManager::PlayNoCurrency() { Flat(NoCurrencyClip); }
void AudioManager::PlayUpgrade() { Flat(UpgradeClip); }
void AudioManager::PlayBallDown() { Flat(BallDownClip); }
void AudioManager::PlayCoins(int id) { Flat(Entry(CoinsClip, id, "coins")); }
void AudioManager::PlayGems(int id) { Flat(Entry(GemsClip, id, "gems")); }
void AudioManager::PlayWhoosh() { Flat(AnyOf(WhooshClip)); }
void AudioManager::PlayWinVoice() { Flat(AnyOf(WinVoiceClip)); }

void AudioManager::PlayKey(const Vec3& pos) { At(KeyClip, pos); }
void AudioManager::PlayItem(const Vec3& pos) { At(ItemClip, pos); }
void AudioManager::PlayJump(const Vec3& pos) { At(JumpClip, pos); }
void AudioManager::PlayEnemyStaticKick(const Vec3& pos) { At(EnemyStaticKickClip, pos); }
// With an empty list the clip is null, yet At still moves a source and advances the rotation.
void AudioManager::PlayFootStep(const Vec3& pos) { At(AnyOf(footSteps), pos); }
void AudioManager::PlayEnemyKick(const Vec3& pos) { At(AnyOf(enemyKick), pos); }
void AudioManager::PlayBreak(const Vec3& pos) { At(AnyOf(BreakClip), pos); }
void AudioManager::PlayWaterSplash(const Vec3& pos) { At(AnyOf(WaterSplashClip), pos); }
void AudioManager::PlayPickTeammate(const Vec3& pos) { At(AnyOf(PickTeammateClip), pos); }
