/*
 * Replays a decoded recording by standing in for live input. Load checks the bytes and readies the
 * frame reader, Prepare turns the recorded start into a scratch data folder and world options, and
 * Next then feeds the world one frame at a time. A level's replay first idles through the boot
 * until MenuShown reports a menu, then takes over the generator and the clock and reads recorded
 * frames. Load must come first, since the others work from the file it keeps.
 */
#include "replay/ReplayPlayer.h"

#include <filesystem>

#include "engine/FileIO.h"
#include "engine/World.h"
#include "engine/services/Services.h"

ReplayPlayer* ReplayPlayer::Playing = nullptr;

ReplayPlayer::~ReplayPlayer() {
  if (Playing == this) Playing = nullptr;
}

bool ReplayPlayer::Load(const std::string& path, std::string& error) {
  const auto bytes = FileIO::ReadBytes(path);
  if (!bytes) {
    error = "cannot read the file";
    return false;
  }
  return Load(*bytes, error);
}

bool ReplayPlayer::Load(std::span<const uint8_t> bytes, std::string& error) {
  auto file = replay::Decode(bytes, error);
  if (!file) return false;
  if (file->header.gameBuild != replay::GameBuild) {
    error = "the replay was recorded by game build " + std::to_string(file->header.gameBuild) + ", this is build " +
            std::to_string(replay::GameBuild) + ", which would not play it out the same";
    return false;
  }
  // Move the file before building the reader: the reader holds a view into file_.frames, which
  // must stay unchanged while it is in use.
  file_ = std::move(*file);
  reader_ = std::make_unique<replay::FrameReader>(file_.frames, file_.start, file_.header.frameCount);
  // A whole session has no resume point, so it counts as resumed at once and its frames play from
  // the first call to Next.
  resumed_ = !file_.start.resume;
  Playing = this;
  return true;
}

bool ReplayPlayer::Prepare(const std::string& scratchDir, WorldOptions& o, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove_all(scratchDir, ec);
  const replay::Start& s = file_.start;
  // The settings and the save are written only when the recording had them; otherwise the world
  // starts without the file, as the session did.
  const bool written = FileIO::MakeDirs(scratchDir) &&
                       (s.settings.empty() || FileIO::WriteAtomic(scratchDir + "/settings.txt", s.settings, &error)) &&
                       (!s.save || FileIO::WriteAtomic(scratchDir + "/data.dat", *s.save, &error));
  if (!written) {
    if (error.empty()) error = "cannot create the folder " + scratchDir;
    return false;
  }
  o.dataDir = scratchDir;
  o.seed = s.seed;
  o.date = CivilDate{s.year, s.month, s.day};
  o.ads = AdsMode(s.ads);
  o.lang = s.lang;
  return true;
}

void ReplayPlayer::MenuShown(int level) {
  if (!resumed_) menuLevel_ = level;
}

void ReplayPlayer::LevelBuildBegins(World& world) {
  // After Load, resumed_ is false only when the file has a resume point, so the optional holds a
  // value here.
  if (!resumed_) world.random.SetState(file_.start.resume->buildRng);
}

bool ReplayPlayer::Next(World& world, float& delta) {
  replay::Frame f;
  if (!reader_) return false;
  if (!resumed_ && menuLevel_ < 0) {
    // Boot frames keep the default Frame: 1/60 s, pointer not held. 3600 of them may pass; the
    // next call fails.
    if (++bootFrames_ > MaxBootFrames) {
      error_ = "the boot did not reach the menu of level " + std::to_string(file_.start.resume->level);
      return false;
    }
    f.width = file_.start.width;
    f.height = file_.start.height;
    f.dpi = file_.start.dpi;
  } else {
    if (!resumed_) {
      const replay::Start::Resume& r = *file_.start.resume;
      if (menuLevel_ != r.level) {
        error_ = "the boot showed the menu of level " + std::to_string(menuLevel_) + ", not of level " +
                 std::to_string(r.level);
        return false;
      }
      world.random.SetState(r.rng);
      world.SetClock(r.time, r.unscaledTime, r.fixedTime, r.frameCount, r.accumulator);
      if (!trace_.empty() && !world.trace.Open(trace_)) {
        error_ = "cannot write the trace file " + trace_;
        return false;
      }
      // From here MenuShown and LevelBuildBegins change nothing, so later menus of the session
      // cannot disturb the recorded state.
      resumed_ = true;
    }
    if (!reader_->Next(f)) {
      // The session went on past a level's last frame: the quit that ends its replay is not in it.
      if (file_.start.resume) world.trace.Close();
      return false;
    }
  }
  world.screen.width = f.width;
  world.screen.height = f.height;
  world.screen.dpi = f.dpi;
  if (f.overlayClosed) world.services().CloseOverlay();
  world.input.SetPointer(f.held, f.position);
  delta = f.delta;
  return true;
}
