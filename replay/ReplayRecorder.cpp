/*
 * Gathers a session's frames and the runner's path in memory and writes them out as replay files.
 * For a level, LevelBuildBegins keeps the generator, MenuShown notes the level, and FrameEnded
 * then takes the resume point and starts the frame buffer afresh. Update adds one frame at a time
 * and samples the path while a run is on. RunBegan, RunFinished and RunSettled fill in the run's
 * figures, and the last of them encodes the head and tail and writes the files.
 */
#include "replay/ReplayRecorder.h"

#include <algorithm>
#include <filesystem>

#include "engine/FileIO.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/services/Services.h"
#include "flow/LevelPlan.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"

ReplayRecorder* ReplayRecorder::Instance = nullptr;

ReplayRecorder& AddReplayRecorder(World& world, std::vector<int> levels, std::vector<int> difficulties,
                                  bool wholeSession) {
  GameObject& o = world.CreateObject("ReplayRecorder");
  o.dontDestroyOnLoad = true;
  ReplayRecorder& r = o.AddComponent<ReplayRecorder>();
  const WorldOptions& opt = world.options();
  replay::Start s;
  s.seed = opt.seed;
  const LocalDateTime now = world.Now();
  s.year = now.year;
  s.month = now.month;
  s.day = now.day;
  s.ads = uint8_t(opt.ads);
  // With no language asked for, the one the world settled on is recorded, so playback does not
  // depend on the playing device's language.
  s.lang = opt.lang.empty() ? world.localization().currentCode() : opt.lang;
  s.width = world.screen.width;
  s.height = world.screen.height;
  s.dpi = world.screen.dpi;
  s.levels = std::move(levels);
  s.difficulties = std::move(difficulties);
  if (!opt.dataDir.empty()) {
    s.settings = FileIO::ReadText(world.settings.path()).value_or(std::string());
    if (auto save = FileIO::ReadBytes(opt.dataDir + "/data.dat")) s.save = std::string(save->begin(), save->end());
  }
  r.Begin(s, wholeSession);
  return r;
}

void ReplayRecorder::Awake() {
  world().RegisterSlot(Instance, this);
  // This capacity is also the recording's limit: the writer refuses a frame that no longer fits,
  // and Update then marks the recording full.
  bytes_.reserve(FrameBytes);
  path_.reserve(PathSamples);
}

void ReplayRecorder::Begin(const replay::Start& start, bool wholeSession) {
  start_ = start;
  wholeSession_ = wholeSession;
  Restart();
}

void ReplayRecorder::Restart() {
  writer_.Reset(start_);
  // Room for the file's pieces around the frames at their largest: the header and the start
  // (its course included), and a full path at the widest step of a sample.
  head_.reserve(replay::HeaderSize + 64 + start_.lang.size() + start_.settings.size() +
                (start_.save ? start_.save->size() : 0) + 4 * (start_.levels.size() + start_.difficulties.size()));
  tail_.reserve(4 + PathSamples * 15);
  // Take the present count as the baseline, or closes from before the restart would show up as a
  // press in the first recorded frame.
  lastCloses_ = world().services().overlayCloses();
}

void ReplayRecorder::Update() {
  // Once a frame has been refused the rest would not follow on from it, so nothing more is
  // recorded until Resume clears full_.
  if (full_) return;
  World& w = world();
  replay::Frame f;
  f.delta = w.time.unscaledDeltaTime;
  f.held = w.input.held();
  f.position = w.input.position();
  f.width = w.screen.width;
  f.height = w.screen.height;
  f.dpi = w.screen.dpi;
  const int closes = w.services().overlayCloses();
  f.overlayClosed = closes != lastCloses_;
  lastCloses_ = closes;
  if (!writer_.Add(f)) {
    full_ = true;
    Log::Warning("replay: the session is too long to record; this session writes no replay");
    return;
  }
  if (!sampling_) return;
  const GamePlayer* p = MainPlayer::player();
  const double t = w.time.time - runStart_;
  // A frame longer than the interval owes several samples, all given the same position: at t =
  // 0.25 with none taken yet, samples 0, 1 and 2 are added and the next is due at 0.3. The small
  // tolerance keeps rounding from delaying a sample by a frame. A full path stops growing, so the
  // reserved buffer is never reallocated.
  while (p && path_.size() < path_.capacity() && t + 1e-6 >= double(nextSample_) * double(replay::PathInterval)) {
    path_.push_back(p->currentPosition);
    ++nextSample_;
  }
}

void ReplayRecorder::MenuShown(int level) {
  // A whole session leaves menuLevel_ at -1, so FrameEnded never restarts its recording.
  if (!wholeSession_) menuLevel_ = level;
}

void ReplayRecorder::LevelBuildBegins() { world().random.GetState(buildRng_); }

void ReplayRecorder::FrameEnded() {
  if (menuLevel_ >= 0) Resume();
}

void ReplayRecorder::Resume() {
  World& w = world();
  replay::Start::Resume r;
  r.level = menuLevel_;
  // Cleared so that one menu gives one resume point; otherwise every later frame would restart the
  // recording.
  menuLevel_ = -1;
  std::copy(std::begin(buildRng_), std::end(buildRng_), r.buildRng);
  w.random.GetState(r.rng);
  r.time = w.time.time;
  r.unscaledTime = w.time.unscaledTime;
  r.fixedTime = w.time.fixedTime;
  r.frameCount = w.time.frameCount;
  r.accumulator = w.time.accumulator();
  // The plan's counter is taken as one past the step that prepared this level: a step of 3 is
  // stored as 2, and no plan or a step of 0 gives 0.
  r.planStep = LevelPlan::Instance && LevelPlan::Instance->step() > 0 ? uint32_t(LevelPlan::Instance->step() - 1) : 0;
  start_.resume = r;
  start_.width = w.screen.width;
  start_.height = w.screen.height;
  start_.dpi = w.screen.dpi;
  const std::string& dir = w.options().dataDir;
  // Both files are read again because the ones read at boot may be older than this menu; a save
  // that is missing now clears the earlier one.
  if (!dir.empty()) {
    start_.settings = FileIO::ReadText(w.settings.path()).value_or(std::string());
    const auto save = FileIO::ReadBytes(dir + "/data.dat");
    start_.save = save ? std::optional<std::string>(std::string(save->begin(), save->end())) : std::nullopt;
  }
  // Must follow the changes to start_, since the writer is reset from it and head_ is sized by its
  // settings and save.
  Restart();
  full_ = false;
  // Until a run begins under the new resume point nothing may be written, or the previous run's
  // figures and path would be paired with these frames.
  hadRun_ = false;
}

void ReplayRecorder::RunBegan(int level, int difficulty) {
  hadRun_ = true;
  run_ = replay::Header{};
  run_.level = level;
  run_.difficulty = difficulty;
  // Clearing keeps the reserved capacity, which Update uses as the limit of the path.
  path_.clear();
  sampling_ = true;
  runStart_ = world().time.time;
  nextSample_ = 0;
}

void ReplayRecorder::RunFinished(bool won) {
  if (!won) return;  // a tackle with hearts left goes on from the restore point
  sampling_ = false;
  run_.runTime = float(world().time.time - runStart_);
}

void ReplayRecorder::RunSettled(bool won, int stars, int coins) {
  // A lost run is still being sampled at this point, because RunFinished returns early for it.
  sampling_ = false;
  if (full_ || !hadRun_) return;
  run_.stars = stars;
  run_.coins = coins;
  // Encoded once: last.ezr and the best file are both written from the same head, frames and tail.
  EncodeSession();
  if (wholeSession_) {
    Write("session.ezr");
    return;
  }
  Write("last.ezr");
  if (!won) return;
  const std::string best = std::to_string(run_.level) + "-best.ezr";
  // The stored best is compared before it is overwritten, and older bests are dropped only once
  // the new one is on disk.
  if (BeatsBest(world().options().dataDir + "/replays/" + best) && Write(best.c_str())) KeepUnderCap(world().options().dataDir + "/replays", best);
}

void ReplayRecorder::SessionEnded() {
  if (!wholeSession_ || full_ || !hadRun_) return;
  EncodeSession();
  Write("session.ezr");
}

void ReplayRecorder::KeepUnderCap(const std::string& folderPath, const std::string& kept, uintmax_t cap) {
  namespace fs = std::filesystem;
  struct Best {
    fs::file_time_type written;
    std::string name;
    uintmax_t size;
  };
  std::vector<Best> bests;
  uintmax_t total = 0;
  std::error_code ec;
  const fs::path folder(folderPath);
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const uintmax_t size = e.is_regular_file(ec) ? e.file_size(ec) : 0;
    if (ec) continue;
    // Every regular file counts towards the total, last.ezr included, but only bests other than
    // the kept one can be dropped.
    total += size;
    const std::string name = e.path().filename().string();
    // The suffix is 9 characters long, so a name must have something before it: "12-best.ezr"
    // qualifies, "-best.ezr" alone does not.
    if (name != kept && name.size() > 9 && name.ends_with("-best.ezr")) bests.push_back({e.last_write_time(ec), name, size});
  }
  std::sort(bests.begin(), bests.end(), [](const Best& a, const Best& b) {
    // Equal write times fall back to the name, compared as text, so the order is always definite.
    return a.written != b.written ? a.written < b.written : a.name < b.name;
  });
  for (const Best& b : bests) {
    if (total <= cap) break;
    // A file that could not be removed still takes up room, so its size stays in the total and the
    // next oldest is tried. The folder can end above the cap when no candidates are left.
    if (!fs::remove(folder / b.name, ec)) continue;
    total -= b.size;
    Log::Info("replay: dropped %s, the oldest best, to keep the replays folder under %ju KB", b.name.c_str(),
              cap >> 10);
  }
}

// The frame count covers everything since the recording last restarted, menu included, while the
// level and figures belong to the last run alone.
replay::Header ReplayRecorder::SessionHeader() const {
  replay::Header h = run_;
  h.seed = start_.seed;
  h.frameCount = writer_.count();
  return h;
}

void ReplayRecorder::EncodeSession() { replay::Encode(SessionHeader(), start_, bytes_, path_, head_, tail_); }

bool ReplayRecorder::BeatsBest(const std::string& path) const {
  std::string error;
  const auto b = replay::CheckedHeader(path, error);
  if (!b) return true;  // none yet, or a damaged best, which is no record to keep
  if (run_.stars != b->stars) return run_.stars > b->stars;
  if (run_.coins != b->coins) return run_.coins > b->coins;
  // Strictly shorter: with equal stars and coins, 41.2 s replaces 41.5 s, but an equal time leaves
  // the stored best in place.
  return run_.runTime < b->runTime;
}

bool ReplayRecorder::Write(const char* name) const {
  const std::string& dir = world().options().dataDir;
  if (dir.empty()) return false;
  const std::string folder = dir + "/replays";
  std::string error;
  // Views over the three buffers, so the pieces are handed over in file order without being joined
  // in memory first.
  const auto text = [](const std::vector<uint8_t>& b) {
    return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
  };
  if (!FileIO::MakeDirs(folder) ||
      !FileIO::WriteAtomic(folder + "/" + name, {text(head_), text(bytes_), text(tail_)}, &error)) {
    Log::Warning("replay: cannot write %s/%s: %s", folder.c_str(), name, error.c_str());
    return false;
  }
  return true;
}
