// A sound clip: mono 16-bit PCM at its own sample rate, uploaded to the device once.
// The samples stay readable (tests and tools inspect them); on a silent device the clip
// keeps its samples and has no buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Audio;

class AudioClip {
 public:
  AudioClip(Audio& audio, std::string name, int sampleRate, std::vector<int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  float length() const { return sampleRate_ > 0 ? float(samples_.size()) / float(sampleRate_) : 0.f; }
  // The device's buffer; 0 on a silent device or when the upload failed.
  unsigned buffer() const { return buffer_; }

 private:
  Audio& audio_;
  std::string name_;
  int sampleRate_;
  std::vector<int16_t> samples_;
  unsigned buffer_ = 0;
};
