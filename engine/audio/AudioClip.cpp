/*
 * Uploads a clip's samples as one mono 16-bit buffer and gives it back through Audio on
 * destruction, with buffer_ left at 0 when nothing was uploaded.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include "engine/Log.h"
#include "engine/audio/Audio.h"

AudioClip::AudioClip(Audio& audio, std::string name, int sampleRate, std::vector<int16_t> samples)
    : audio_(audio), name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {
  if (sampleRate_ <= 0 || samples_.empty()) {
    Log::Warning("sound clip %s is empty; it will play silence", name_.c_str());
    return;
  }
  if (!audio_.MakeCurrent()) return;
  // Clears an older error, so the check below covers only this upload.
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, AL_FORMAT_MONO16, samples_.data(), ALsizei(samples_.size() * sizeof(int16_t)), sampleRate_);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("sound clip %s could not be uploaded; it will play silence", name_.c_str());
    alDeleteBuffers(1, &b);
    return;
  }
  buffer_ = b;
}

AudioClip::~AudioClip() {
  if (buffer_) audio_.ReleaseBuffer(buffer_);
}
