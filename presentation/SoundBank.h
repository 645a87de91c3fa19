// The game's sound clips, synthesised once when the sound manager initialises: every clip and
// variation list the manager plays, each with its own sound. The bank owns the clips; Fill
// points the manager's clip fields at them, as a scene editor would assign content.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

class Audio;
class AudioManager;

class SoundBank {
 public:
  static constexpr int SampleRate = 22050;

  void Fill(Audio& audio, AudioManager& manager);
  const std::vector<std::unique_ptr<AudioClip>>& clips() const { return clips_; }

 private:
  std::vector<std::unique_ptr<AudioClip>> clips_;
};
