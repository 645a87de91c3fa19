#include "engine/audio/SoundSource.h"

#include <AL/al.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

SoundSource::SoundSource(Audio& audio, const Settings& settings) : audio_(audio), settings_(settings) {}

SoundSource::~SoundSource() { audio_.ReleaseVoices(this); }

void SoundSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  ++plays_;
  lastClip_ = clip;
  unsigned v = 0;
  if (!clip || !clip->buffer() || !audio_.TakeVoice(this, clip->length(), v)) return;
  alSourcei(v, AL_BUFFER, ALint(clip->buffer()));
  alSourcef(v, AL_GAIN, volume * volumeScale);
  // Voices are shared, so each one-shot sets the whole placement of the voice it got.
  if (settings_.positional) {
    alSourcei(v, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(v, AL_REFERENCE_DISTANCE, settings_.referenceDistance);
    alSourcef(v, AL_MAX_DISTANCE, settings_.maxDistance);
    alSourcef(v, AL_ROLLOFF_FACTOR, settings_.rolloff);
  } else {
    // Relative to the listener at its origin: heard the same wherever the listener is.
    alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(v, AL_ROLLOFF_FACTOR, 0.f);
  }
  float p[3];
  Audio::ToDevice(settings_.positional ? position_ : Vec3(0.f), p);
  alSourcefv(v, AL_POSITION, p);
  alSourcePlay(v);
}

bool SoundSource::IsPlaying(const AudioClip* clip) const {
  if (clip && !clip->buffer()) return false;
  return audio_.IsPlaying(this, clip ? clip->buffer() : 0);
}
