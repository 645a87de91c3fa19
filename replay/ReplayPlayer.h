// Plays a recorded session back: the world is built from the recording's start (its seed, date,
// adverts mode, language and screen, and a scratch data folder holding the save and stored
// settings it began with), then every frame gets the recorded duration, screen and pointer, and
// the advert overlay's close button is pressed where it was. The game's own code runs as it ran,
// so the same frames give the same session, trace included.
//
// A level's replay (one with a resume point) first boots the world from its save with no input,
// 1/60 s a frame, until the game shows that level's menu; between that frame and the next the
// generator and the clock take the recorded values and the trace opens, and the recorded frames
// follow. From there on the trace is the recorded session's, byte for byte.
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
  static constexpr int MaxBootFrames = 60 * 60;  // a minute of frames for the boot to reach the menu
  // The player of this process's replay, told when a menu is shown.
  static ReplayPlayer* Playing;
  ~ReplayPlayer();

  // False, with a one-line reason, when the file cannot be read or is refused.
  bool Load(const std::string& path, std::string& error);
  bool Load(std::span<const uint8_t> bytes, std::string& error);
  // Fills the scratch folder (emptied first) with the recorded save and settings and sets the
  // options of the world to play in; false, with a reason, when the folder cannot be written.
  bool Prepare(const std::string& scratchDir, WorldOptions& options, std::string& error);
  // The trace a level's replay opens at its resume point (a session's opens at the start).
  void SetTrace(std::string path) { trace_ = std::move(path); }
  void MenuShown(int level);
  // The boot's menu begins to prepare a level: a level's replay prepares it from the recorded
  // generator.
  void LevelBuildBegins(World& world);
  // Sets the next frame's pointer and screen on the world and gives its duration; false once
  // every recorded frame has been played, or when the boot never reached the recorded menu
  // (error() says so).
  bool Next(World& world, float& delta);
  const std::string& error() const { return error_; }

  const replay::File& file() const { return file_; }

 private:
  replay::File file_;
  std::unique_ptr<replay::FrameReader> reader_;
  std::string trace_;
  std::string error_;
  int bootFrames_ = 0;
  int menuLevel_ = -1;
  bool resumed_ = false;
};
