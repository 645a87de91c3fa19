#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"

namespace {

constexpr int ScratchFrames = 2048;

}  // namespace

Audio::Audio(const WorldOptions& options) {
  if (!options.sound) return;
  if (options.headless) {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    device_ = open ? open(nullptr) : nullptr;
    render_ = reinterpret_cast<RenderFn>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    loopback_ = device_ != nullptr && render_ != nullptr;
  } else {
    device_ = alcOpenDevice(nullptr);
  }
  if (!device_) {
    Log::Warning("no sound device could be opened; running silent");
    return;
  }
  const ALCint loopbackAttrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                  ALC_FREQUENCY, LoopbackRate, 0};
  context_ = alcCreateContext(device_, loopback_ ? loopbackAttrs : nullptr);
  if (!context_ || !MakeCurrent()) {
    Log::Warning("the sound device refused a context; running silent");
    Close();
    return;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  voices_.reserve(64);
  if (loopback_) scratch_.resize(size_t(ScratchFrames) * LoopbackChannels);
  SetListener(Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f));
  ApplyGain();
}

Audio::~Audio() { Close(); }

void Audio::Close() {
  if (context_) {
    if (MakeCurrent()) {
      for (unsigned v : voices_) alDeleteSources(1, &v);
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
  pendingFrames_ += double(seconds) * LoopbackRate;
  float peak = 0.f;
  while (pendingFrames_ >= 1.0) {
    const int frames = std::min(ScratchFrames, int(pendingFrames_));
    pendingFrames_ -= frames;
    Render(scratch_.data(), frames);
    for (size_t i = 0, n = size_t(frames) * LoopbackChannels; i < n; ++i)
      peak = std::max(peak, std::abs(scratch_[i]));
  }
  lastPeak_ = peak;
}

bool Audio::AcquireVoice(unsigned& voice) {
  if (!MakeCurrent()) return false;
  alGetError();
  ALuint v = 0;
  alGenSources(1, &v);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("the sound device has no more voices");
    return false;
  }
  voices_.push_back(v);
  voice = v;
  return true;
}

void Audio::ReleaseVoice(unsigned voice) {
  if (!MakeCurrent()) return;
  std::erase(voices_, voice);
  ALuint v = voice;
  alSourceStop(v);
  alDeleteSources(1, &v);
}

void Audio::ReleaseBuffer(unsigned buffer) {
  if (!MakeCurrent()) return;
  for (unsigned v : voices_) {
    ALint b = 0;
    alGetSourcei(v, AL_BUFFER, &b);
    if (ALuint(b) != buffer) continue;
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, 0);
  }
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}
