// Records each level from its menu: each frame's real duration, pointer and screen as the game's
// input received them (the steering, the timing bar and every button press all read that one
// pointer, so a bot's session records like a player's), and the runner's path through the run.
// When a run's results are settled the level so far is written to "replays/last.ezr" in the
// data folder, and to "replays/<level>-best.ezr" when it is the best finished run of that level
// (most stars, then most coins, then the shortest time). The folder is kept under FolderBytes:
// the oldest bests go first.
//
// A level's recording starts between the frame that showed its menu and the next: the save was
// just written then, and it is kept with the settings, the generator and the clock as they
// stood, so a replay boots from that save and takes over at the same menu (ReplayPlayer). A
// whole session from boot, for looking into a fault across levels, is recorded only when asked
// (--record-session): "replays/session.ezr", written at each run's results and at the quit.
//
// The buffers are reserved once: a session too long for them stops recording (with a warning)
// rather than grow them during a run. A file is written from the frame buffer itself, between
// a head and a tail kept for the purpose, so a long session is never copied to be written (in
// a day of play those copies, a little larger each time, left the heap full of holes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "replay/ReplayFile.h"

class World;

class ReplayRecorder : public Component {
 public:
  static ReplayRecorder* Instance;
  static constexpr size_t FrameBytes = 4u << 20;  // hours of steering at a few bytes a frame
  static constexpr size_t PathSamples = 1u << 14;  // 27 minutes of one run
  static constexpr uintmax_t FolderBytes = 2u << 20;  // what the replays folder may hold

  void Awake() override;
  void Update() override;

  // What the session began from: the data folder's save and stored settings as they are on disk
  // before the game reads them, the seed, date, adverts mode, language and screen.
  void Begin(const replay::Start& start, bool wholeSession = false);

  // The menu of a level was shown (its save written): the recording starts again after this
  // frame. FrameEnded, called by the frame loop between frames, takes the resume point.
  void MenuShown(int level);
  void FrameEnded();
  // The menu begins to prepare a level: the generator as it stands goes with the level's
  // resume point, for the replay's boot to prepare the same level.
  void LevelBuildBegins();

  // From the run state: a run begins, ends (a touchdown or a tackle), its results are settled.
  void RunBegan(int level, int difficulty);
  void RunFinished(bool won);
  void RunSettled(bool won, int stars, int coins);

  // Drops the oldest bests of a replays folder (by their write time), never `kept`, while the
  // folder holds more than `cap` bytes, with a log line for each.
  static void KeepUnderCap(const std::string& folder, const std::string& kept, uintmax_t cap = FolderBytes);
  // The application quits: the whole session goes to "last.ezr" if it held a run.
  void SessionEnded();

  uint32_t frames() const { return writer_.count(); }
  const std::vector<Vec3>& path() const { return path_; }

 private:
  replay::Header SessionHeader() const;
  // The session so far into head_ and tail_, which Write stores around the frames.
  void EncodeSession();
  bool Write(const char* name) const;
  // The best file of the level, if there is one and it is better than this run.
  bool BeatsBest(const std::string& path) const;
  // The level's recording starts here, from the data folder's save and settings as they are.
  void Resume();
  // The frames start again from start_.
  void Restart();

  replay::Start start_;
  bool wholeSession_ = false;
  int menuLevel_ = -1;  // a menu shown this frame: the level a resume point is taken for
  uint32_t buildRng_[4] = {0, 0, 0, 0};
  std::vector<uint8_t> bytes_;
  replay::FrameWriter writer_{bytes_};
  std::vector<uint8_t> head_, tail_;
  bool full_ = false;
  int lastCloses_ = 0;
  std::vector<Vec3> path_;
  bool sampling_ = false;
  double runStart_ = 0.0;
  int nextSample_ = 0;
  bool hadRun_ = false;
  replay::Header run_;  // the last run's level, difficulty and figures
};

// The recorder of a session, on an object that survives scene loads; start read from the world
// and its data folder, with the session's fixed course if it has one.
ReplayRecorder& AddReplayRecorder(World& world, std::vector<int> levels = {}, std::vector<int> difficulties = {},
                                  bool wholeSession = false);
