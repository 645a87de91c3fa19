// The sound device of one world: an OpenAL Soft device and context, the listener and its
// master volume.
//
// Which device opens (constructed from WorldOptions):
//  - sound off: none; the world is silent.
//  - window: the system's default device (ALSOFT_DRIVERS is honoured, so a machine without a
//    card can still choose the null driver);
//  - headless: a loopback device, never a sound card. It mixes only when asked: the frame
//    advances it by the real frame time (Advance) and tests render it directly (Render).
// When no device can be opened one warning is logged and the world runs silent: every play
// becomes a no-op but the callers' state (pool indices, play counts) still advances.
//
// Voices (OpenAL sources) are one pool for the whole device, as many as it gives, so a new
// one-shot never cuts one still sounding while the device has room.
//
// OpenAL's current context is process-wide and tests may hold several worlds at once, so
// every AL call goes through MakeCurrent first.
#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <vector>

#include "engine/Math.h"

class SoundSource;
struct WorldOptions;

class Audio {
 public:
  static constexpr int LoopbackRate = 44100;
  static constexpr int LoopbackChannels = 2;

  explicit Audio(const WorldOptions& options);
  // Every SoundSource and AudioClip of this device must be gone by now.
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  bool open() const { return context_ != nullptr; }
  bool loopback() const { return loopback_; }

  // The game's sound setting: 0..1, applied as the listener's gain.
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  // Focus loss silences output without touching the game's setting.
  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  // The listener's pose in world space (the camera's, usually).
  void SetListener(const Vec3& position, const Quat& rotation);
  const Vec3& listenerPosition() const { return listenerPosition_; }

  // Loopback only: mixes `frames` interleaved stereo frames of floats (full scale 1) into out;
  // false (and out untouched) on any other device. Floats, because 16-bit output is dithered
  // and silence would not read as zero.
  bool Render(float* out, int frames);
  // Loopback only: mixes `seconds` of output into a scratch buffer and records its peak.
  void Advance(float seconds);
  // Largest absolute sample mixed by the last Advance (0 = silence, 1 = full scale).
  float lastPeak() const { return lastPeak_; }

  // The game's world is left-handed (+x is right when facing +z), OpenAL's right-handed:
  // mirroring z maps one onto the other.
  static void ToDevice(const Vec3& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
  }

  // For SoundSource and AudioClip: binds this device's context; false when silent.
  bool MakeCurrent();
  // The voice pool: every OpenAL source the device gives, made when it opens, shared by all
  // SoundSources. A one-shot takes a voice that is not sounding; only when every voice sounds
  // is one taken from another sound: the one nearest its end. Nothing is allocated per sound.
  // TakeVoice stops the voice and marks it as owner's, playing a clip of `seconds`; false
  // when silent.
  bool TakeVoice(const SoundSource* owner, float seconds, unsigned& voice);
  // A voice of owner sounds (playing `buffer`, when it is not 0).
  bool IsPlaying(const SoundSource* owner, unsigned buffer = 0);
  // Stops owner's voices and forgets it (a source going away).
  void ReleaseVoices(const SoundSource* owner);
  int voiceCount() const { return int(voices_.size()); }
  // Stops every voice that plays the buffer, then deletes it.
  void ReleaseBuffer(unsigned buffer);

 private:
  struct Voice {
    unsigned source = 0;
    const SoundSource* owner = nullptr;
    float length = 0.f;  // seconds of the clip it last started
  };
  void ApplyGain();
  void Close();
  void MakeVoices();
  bool Sounding(const Voice& v) const;

  using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
  ALCdevice* device_ = nullptr;
  RenderFn render_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool loopback_ = false;
  float master_ = 1.f;
  bool muted_ = false;
  Vec3 listenerPosition_{0.f};
  std::vector<Voice> voices_;         // made once, when the device opens
  size_t nextVoice_ = 0;              // where the search for a free voice starts
  std::vector<float> scratch_;        // Advance's mix, sized once
  double pendingFrames_ = 0.0;
  float lastPeak_ = 0.f;
};
