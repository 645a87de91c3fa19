// A recorded session in the ".ezr" format: what it began from (the seed, the date, the stored
// settings and the save as they were at boot), every frame's real duration and pointer as the
// game's input received them, and the runner's path through the last run, for a ghost.
//
// Layout, little-endian:
//   header (52 bytes): magic "EZRP", format version u32, game build u32, level i32,
//     difficulty i32, seed u64, frame count u32, stars i32, coins i32, run time f32 (seconds
//     of game time from the run's start to its touchdown), body size u32, CRC-32 u32 of
//     the header before it and the body
//   body: the start (date, ads, language, screen, settings text, save bytes, the course's
//     levels and difficulties as counted lists of i32), then the frames,
//     then the path; sections are length-prefixed and nothing may follow the path.
//
// Frames store changes only: a record is the count of unchanged frames before it (varint),
// then flags (held, x, y, duration, screen, overlay closed, duration in ticks) and the fields
// that changed. A window's frame times are whole 0.1 ms ticks (engine/Clock.h) and are stored as
// zigzag varint steps of ticks; any other time is stored as it is.
// Pointer positions are kept to 1/8 pixel (engine/Input.h), so they are stored exactly as
// zigzag varint steps of that unit. Path samples are centimetres, the first absolute and each
// next one a step from the one before.
//
// Decode takes untrusted bytes and either accepts the whole file or refuses it with one line;
// nothing of a refused file is used.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace replay {

// 4: a replay holds one level, from its menu (the resume point) to its results, and the generator
// its level was built with; 3 lacked that generator (its whole sessions are still read, its
// levels refused); 2 held the whole session from boot and is refused by name.
inline constexpr uint32_t FormatVersion = 4;
// Raised, with scripts/rerecord, by a change meant to alter the simulation: a replay of another
// build would not play out the same, so it is refused for playback (a ghost only needs the path
// and takes any build).
inline constexpr uint32_t GameBuild = 7;
inline constexpr size_t HeaderSize = 52;
inline constexpr uint32_t MaxFrames = 1u << 26;  // over 12 days at 60 frames a second
inline constexpr float PathInterval = 0.1f;   // seconds of game time between two path samples

struct Start {
  uint64_t seed = 1;
  int year = 2026, month = 1, day = 1;  // the device date the session ran on
  uint8_t ads = 0;                      // AdsMode as a number
  std::string lang;
  int width = 540, height = 960;
  float dpi = 0.f;
  std::string settings;                 // the stored settings file, as text; empty when absent
  std::optional<std::string> save;      // the save file's bytes; absent before the first save
  // The fixed course of a measurement session (--levels, --difficulty), played again with it;
  // empty for a player's session.
  std::vector<int> levels;
  std::vector<int> difficulties;
  // Where a level's replay takes over from a fresh boot: the frame after that level's menu was
  // shown (its save just written), with the generator and the clock as they stood then. Absent
  // in a recording of a whole session from boot.
  struct Resume {
    int32_t level = 0;
    // The generator as the menu began to prepare the level (its seasonal events, the weather,
    // the skins of its players, the draws of its pieces): the boot prepares the level from it,
    // so the same level stands at the menu.
    uint32_t buildRng[4] = {0, 0, 0, 0};
    uint32_t rng[4] = {0, 0, 0, 0};
    double time = 0.0, unscaledTime = 0.0, fixedTime = 0.0;
    int64_t frameCount = 0;
    float accumulator = 0.f;
    uint32_t planStep = 0;  // on a fixed course (LevelPlan), the step that prepared the level
  };
  std::optional<Resume> resume;
};

// One frame as the game's input received it.
struct Frame {
  float delta = 1.f / 60.f;
  bool held = false;
  Vec2 position{0.f};
  int width = 540, height = 960;
  float dpi = 0.f;
  bool overlayClosed = false;  // the advert overlay's close button was pressed before the frame
};

struct Header {
  uint32_t formatVersion = FormatVersion;
  uint32_t gameBuild = GameBuild;
  int32_t level = 0;
  int32_t difficulty = 0;
  uint64_t seed = 1;
  uint32_t frameCount = 0;
  int32_t stars = 0;
  int32_t coins = 0;
  float runTime = 0.f;
};

// Appends frames in the compact form; the caller keeps the buffer's capacity.
class FrameWriter {
 public:
  explicit FrameWriter(std::vector<uint8_t>& out) : out_(out) {}
  void Reset(const Start& start);
  // False, writing nothing, when the buffer has no room left for a frame.
  bool Add(const Frame& f);
  uint32_t count() const { return count_; }

 private:
  std::vector<uint8_t>& out_;
  Frame last_;
  int32_t lastX_ = 0, lastY_ = 0;
  int32_t lastTicks_ = 0;
  uint32_t unchanged_ = 0;
  uint32_t count_ = 0;
};

// Reads the compact frames back one at a time, as playback needs them.
class FrameReader {
 public:
  FrameReader(std::span<const uint8_t> bytes, const Start& start, uint32_t frames);
  // The next frame; false at the end or where the bytes run out or are malformed.
  bool Next(Frame& f);
  // Records not yet played out; once there are none, the frames left are copies of the last.
  bool recordsLeft() const { return pending_ || pos_ < bytes_.size(); }
  bool broken() const { return broken_; }
  // Passes over the unchanged frames before the next record at once (checking a file).
  bool SkipToRecord();

 private:
  bool ReadRecord();
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  Frame last_;
  int32_t lastX_ = 0, lastY_ = 0;
  int32_t lastTicks_ = 0;
  Frame record_;           // read ahead, waiting behind its unchanged frames
  bool pending_ = false;
  bool broken_ = false;
  uint32_t unchanged_ = 0;
  uint32_t frames_ = 0, done_ = 0;
};

struct File {
  Header header;
  Start start;
  std::vector<uint8_t> frames;  // the compact frame records
  std::vector<Vec3> path;       // runner positions every PathInterval of the last run
};

std::string Encode(const File& file);
// The same file in three pieces, head, frames and tail, written one after the other; head and
// tail keep their capacity, so a recorder writes a session of any length without a copy of it.
void Encode(const Header& header, const Start& start, std::span<const uint8_t> frames, std::span<const Vec3> path,
            std::vector<uint8_t>& head, std::vector<uint8_t>& tail);
// The header of the file at path once its whole body has been checked against its size and
// checksum, read a piece at a time; nullopt and a one-line reason otherwise. The frames are
// not read: this is for comparing a stored best, not for playing it.
std::optional<Header> CheckedHeader(const std::string& path, std::string& error);
// The whole file, checked to its last frame, or nullopt and a one-line reason.
std::optional<File> Decode(std::span<const uint8_t> bytes, std::string& error);
// Chains: Crc32(b, Crc32(a)) is the checksum of a followed by b.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t previous = 0);

}  // namespace replay
