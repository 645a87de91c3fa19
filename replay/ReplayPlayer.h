// Plays a recorded session back: the world is built from the recording's start (its seed, date,
// adverts mode, language and screen, and a scratch data folder holding the save and stored
// settings it began with), then every frame gets the recorded duration, screen and pointer, and
// the advert overlay's close button is pressed where it was. The game's own code runs as it ran,
// so the same frames give the same session, trace included.
//
// A file is checked whole before anything plays (ReplayFile's Decode), and refused, with one
// line, when it comes from another game build.
#pragma once

#include <memory>
#include <string>

#include "replay/ReplayFile.h"

class World;
struct WorldOptions;

class ReplayPlayer {
 public:
  // False, with a one-line reason, when the file cannot be read or is refused.
  bool Load(const std::string& path, std::string& error);
  bool Load(std::span<const uint8_t> bytes, std::string& error);
  // Fills the scratch folder (emptied first) with the recorded save and settings and sets the
  // options of the world to play in; false, with a reason, when the folder cannot be written.
  bool Prepare(const std::string& scratchDir, WorldOptions& options, std::string& error);
  // Sets the next frame's pointer and screen on the world and gives its duration; false once
  // every recorded frame has been played.
  bool Next(World& world, float& delta);

  const replay::File& file() const { return file_; }

 private:
  replay::File file_;
  std::unique_ptr<replay::FrameReader> reader_;
};
