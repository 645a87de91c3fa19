#include "engine/audio/SoundSource.h"

#include <AL/al.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

SoundSource::SoundSource(Audio& audio, const Settings& settings) : audio_(audio), settings_(settings) {
  const int n = settings_.voices < 1 ? 1 : settings_.voices;
  voices_.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    unsigned v = 0;
    if (!audio_.AcquireVoice(v)) break;
    if (settings_.positional) {
      alSourcef(v, AL_REFERENCE_DISTANCE, settings_.referenceDistance);
      alSourcef(v, AL_MAX_DISTANCE, settings_.maxDistance);
      alSourcef(v, AL_ROLLOFF_FACTOR, settings_.rolloff);
    } else {
      // Relative to the listener at its origin: heard the same wherever the listener is.
      alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcef(v, AL_ROLLOFF_FACTOR, 0.f);
    }
    voices_.push_back(v);
  }
  startedAt_.assign(voices_.size(), -1);
}

SoundSource::~SoundSource() {
  for (unsigned v : voices_) audio_.ReleaseVoice(v);
}

unsigned SoundSource::PickVoice() const {
  size_t oldest = 0;
  for (size_t i = 0; i < voices_.size(); ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) return unsigned(i);
    if (startedAt_[i] < startedAt_[oldest]) oldest = i;
  }
  return unsigned(oldest);
}

void SoundSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  ++plays_;
  lastClip_ = clip;
  if (!clip || !clip->buffer() || voices_.empty() || !audio_.MakeCurrent()) return;
  const unsigned i = PickVoice();
  const ALuint v = voices_[i];
  startedAt_[i] = plays_;
  alSourceStop(v);
  alSourcei(v, AL_BUFFER, ALint(clip->buffer()));
  alSourcef(v, AL_GAIN, volume * volumeScale);
  float p[3];
  Audio::ToDevice(settings_.positional ? position_ : Vec3(0.f), p);
  alSourcefv(v, AL_POSITION, p);
  alSourcePlay(v);
}

bool SoundSource::IsPlaying() const {
  if (!audio_.MakeCurrent()) return false;
  for (unsigned v : voices_) {
    ALint state = AL_STOPPED;
    alGetSourcei(v, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return true;
  }
  return false;
}
