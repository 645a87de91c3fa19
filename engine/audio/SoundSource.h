// A place sounds come from: flat (follows the listener, no fall-off) or positional (a point
// in the world with distance fall-off). Each one-shot takes a voice from the device's pool
// (Audio::TakeVoice), so it starts while earlier ones, of this source or any other, still
// sound.
//
// A one-shot keeps the position the source had when it started: moving a pool source to the
// next place does not drag the sounds already playing there.
#pragma once

#include <cstdint>

#include "engine/Math.h"

class Audio;
class AudioClip;

class SoundSource {
 public:
  struct Settings {
    bool positional = false;
    // Fall-off (positional only): full volume within referenceDistance, then
    // ref / (ref + rolloff * (d - ref)), no further fall beyond maxDistance.
    float referenceDistance = 1.f;
    float maxDistance = 100.f;
    float rolloff = 1.f;
  };

  SoundSource(Audio& audio, const Settings& settings);
  ~SoundSource();
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;

  // Plays clip once at volume x volumeScale. A null clip, or a silent device, plays nothing
  // but still counts as a play.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1.f);
  void SetPosition(const Vec3& position) { position_ = position; }
  const Vec3& position() const { return position_; }
  bool positional() const { return settings_.positional; }
  // True while a one-shot of this source sounds (of that clip, when one is given); always
  // false on a silent device.
  bool IsPlaying(const AudioClip* clip = nullptr) const;
  // One-shots requested since creation, heard or not.
  int64_t plays() const { return plays_; }
  // The clip of the latest one-shot (nullptr before the first).
  const AudioClip* lastClip() const { return lastClip_; }

  float volume = 1.f;

 private:
  Audio& audio_;
  Settings settings_;
  Vec3 position_{0.f};
  int64_t plays_ = 0;
  const AudioClip* lastClip_ = nullptr;
};
