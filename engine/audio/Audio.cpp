/*
 * Opens one OpenAL device per world, or a loopback device that mixes only on request, and shares
 * its sources as a pool of voices. Construction runs in a fixed order: device, context, voices,
 * then listener pose and gain; a failure along the way leaves no context, and later calls do
 * nothing to the device. Sound sources claim voices through TakeVoice, which records owner and
 * clip length, and later queries and releases find the voices by that owner.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
// The loopback extension comes with OpenAL Soft; the browser's OpenAL has none, so there the
// headless world opens no device and runs silent.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define EZ_AL_LOOPBACK 1
#endif

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/World.h"

namespace {

constexpr int ScratchFrames = 2048;

}  // namespace

Audio::Audio(const WorldOptions& options) {
  if (!options.sound) return;
  if (options.headless) {
#ifdef EZ_AL_LOOPBACK
    // Loopback is an extension, so its functions are looked up at run time. If the open function
    // is missing, device_ stays null and the world runs silent.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    device_ = open ? open(nullptr) : nullptr;
    render_ = reinterpret_cast<RenderFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    loopback_ = device_ != nullptr && render_ != nullptr;
#endif
  } else {
    device_ = alcOpenDevice(nullptr);
  }
  if (!device_) {
    Log::Warning("no sound device could be opened; running silent");
    return;
  }
#ifdef EZ_AL_LOOPBACK
  // Key and value pairs, ended by 0. The float stereo format must match what Render's callers and
  // scratch_ hold.
  const ALCint loopbackAttrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                  ALC_FREQUENCY, LoopbackRate, 0};
  context_ = alcCreateContext(device_, loopback_ ? loopbackAttrs : nullptr);
#else
  context_ = alcCreateContext(device_, nullptr);
#endif
  if (!context_ || !MakeCurrent()) {
    Log::Warning("the sound device refused a context; running silent");
    Close();
    return;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  MakeVoices();
  if (loopback_) scratch_.resize(size_t(ScratchFrames) * LoopbackChannels);
  SetListener(Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f));
  ApplyGain();
}

Audio::~Audio() { Close(); }

void Audio::Close() {
  if (context_) {
    if (MakeCurrent()) {
      // Sources belong to the context, so they are deleted while it is current. The context is
      // then unbound before it is destroyed, and the device closes last because OpenAL will not
      // close one that still has contexts.
      for (Voice& v : voices_) alDeleteSources(1, &v.source);
    }
    voices_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_) alcCloseDevice(device_);
  device_ = nullptr;
  loopback_ = false;
}

bool Audio::MakeCurrent() {
  if (!context_) return false;
  return alcGetCurrentContext() == context_ || alcMakeContextCurrent(context_) == ALC_TRUE;
}

void Audio::SetMasterVolume(float volume) {
  master_ = math::Clamp01(volume);
  ApplyGain();
}

void Audio::SetMuted(bool muted) {
  muted_ = muted;
  ApplyGain();
}

void Audio::ApplyGain() {
  // Muting replaces only the gain that is sent; master_ is kept, so unmuting restores it.
  if (MakeCurrent()) alListenerf(AL_GAIN, muted_ ? 0.f : master_);
}

void Audio::SetListener(const Vec3& position, const Quat& rotation) {
  listenerPosition_ = position;
  if (!MakeCurrent()) return;
  float p[3];
  ToDevice(position, p);
  float at[3], up[3];
  ToDevice(rotation * math::Forward, at);
  ToDevice(rotation * math::Up, up);
  const float orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

bool Audio::Render(float* out, int frames) {
  if (!loopback_ || frames <= 0) return false;
  render_(device_, out, frames);
  return true;
}

void Audio::Advance(float seconds) {
  if (!loopback_) return;
  // The fraction of a frame is carried to the next call, so rounding never drifts: 0.0101 s is
  // 445.41 frames, of which 445 are mixed now and 0.41 waits.
  pendingFrames_ += double(seconds) * LoopbackRate;
  float peak = 0.f;
  while (pendingFrames_ >= 1.0) {
    // Long steps are mixed in chunks that fit scratch_: 5000 frames run as 2048, 2048 and 904,
    // with the peak taken over all three.
    const int frames = std::min(ScratchFrames, int(pendingFrames_));
    pendingFrames_ -= frames;
    Render(scratch_.data(), frames);
    for (size_t i = 0, n = size_t(frames) * LoopbackChannels; i < n; ++i)
      peak = std::max(peak, std::abs(scratch_[i]));
  }
  lastPeak_ = peak;
}

void Audio::MakeVoices() {
  ALCint mono = 0, stereo = 0;
  alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &mono);
  alcGetIntegerv(device_, ALC_STEREO_SOURCES, 1, &stereo);
  // A device that does not say gets the least OpenAL promises.
  const int wanted = mono + stereo > 0 ? mono + stereo : 16;
  voices_.reserve(size_t(wanted));
  // Clears an older error, so the checks in the loop see only alGenSources.
  alGetError();
  for (int i = 0; i < wanted; ++i) {
    ALuint v = 0;
    alGenSources(1, &v);
    // The device's count is only a hint; when it runs out sooner, the voices made so far form the
    // pool.
    if (alGetError() != AL_NO_ERROR) break;
    voices_.push_back(Voice{v});
  }
  if (voices_.empty()) Log::Warning("the sound device gives no voices; nothing will be heard");
}

bool Audio::Sounding(const Voice& v) const {
  ALint state = AL_STOPPED;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool Audio::TakeVoice(const SoundSource* owner, float seconds, unsigned& voice) {
  if (voices_.empty() || !MakeCurrent()) return false;
  // From where the last search ended, so a free voice is usually the first one looked at.
  const size_t n = voices_.size();
  // pick == n means that no free voice has been found.
  size_t pick = n, nearest = 0;
  float leastLeft = std::numeric_limits<float>::max();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = (nextVoice_ + k) % n;
    if (!Sounding(voices_[i])) {
      pick = i;
      break;
    }
    ALfloat offset = 0.f;
    alGetSourcef(voices_[i].source, AL_SEC_OFFSET, &offset);
    // With every voice busy, the least time left wins: 2.0 s at offset 1.5 has 0.5 s left, 0.4 s
    // at offset 0.1 has 0.3 s, so the second is taken.
    if (voices_[i].length - offset < leastLeft) {
      leastLeft = voices_[i].length - offset;
      nearest = i;
    }
  }
  if (pick == n) pick = nearest;
  nextVoice_ = (pick + 1) % n;
  Voice& v = voices_[pick];
  // OpenAL refuses a new buffer on a playing source, so the voice must stop before the caller sets
  // one.
  alSourceStop(v.source);
  v.owner = owner;
  v.length = seconds;
  voice = v.source;
  return true;
}

bool Audio::IsPlaying(const SoundSource* owner, unsigned buffer) {
  if (!MakeCurrent()) return false;
  for (const Voice& v : voices_) {
    // A finished voice keeps its owner until it is taken again or released, so the owner alone
    // does not prove that it sounds.
    if (v.owner != owner || !Sounding(v)) continue;
    ALint b = 0;
    alGetSourcei(v.source, AL_BUFFER, &b);
    if (buffer == 0 || ALuint(b) == buffer) return true;
  }
  return false;
}

void Audio::ReleaseVoices(const SoundSource* owner) {
  if (!MakeCurrent()) return;
  for (Voice& v : voices_) {
    if (v.owner != owner) continue;
    alSourceStop(v.source);
    // Forgetting the owner keeps a later source at the same address from matching this voice.
    v.owner = nullptr;
  }
}

void Audio::ReleaseBuffer(unsigned buffer) {
  if (!MakeCurrent()) return;
  for (const Voice& v : voices_) {
    ALint b = 0;
    alGetSourcei(v.source, AL_BUFFER, &b);
    if (ALuint(b) != buffer) continue;
    alSourceStop(v.source);
    // A stopped source still holds its buffer, and OpenAL will not delete a buffer that is
    // attached to a source.
    alSourcei(v.source, AL_BUFFER, 0);
  }
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}
