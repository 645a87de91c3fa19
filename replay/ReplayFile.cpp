/*
 * Turns a recorded run into bytes and back. FrameWriter stores a frame only as its changes from
 * the one before, and FrameReader rebuilds the frames; both must begin from the same Start, which
 * supplies the first screen. Encode puts a head and a tail around the frame bytes and finishes
 * with the body size and checksum. Decode checks header, size and checksum before it parses the
 * body, then walks the frame records once; CheckedHeader stops after the checksum and never holds
 * the whole file.
 */
#include "replay/ReplayFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "state/StaticValues.h"

namespace replay {

namespace {

constexpr char Magic[4] = {'E', 'Z', 'R', 'P'};
constexpr int32_t LastLevel = StaticValues::LastLevel;
constexpr int32_t LastDifficulty = StaticValues::MaxDifficulty - 1;
// The format before this one; its whole sessions are laid out as this one's.
constexpr uint32_t WholeSessionVersion = 3;

// Held and OverlayClosed are values in themselves; the other bits say which fields follow, in the
// order x, y, duration, screen. KnownFlags is the sum of the seven bits, and a record with the
// eighth set is refused, so a new flag must be added to it too.
enum FrameFlag : uint8_t {
  Held = 1,
  MovedX = 2,
  MovedY = 4,
  NewDelta = 8,
  NewScreen = 16,
  OverlayClosed = 32,
  DeltaInTicks = 64,
  KnownFlags = 127,
};

// Folds the sign into the lowest bit so that small steps either way make short varints: 0, -1, 1,
// -2 become 0, 1, 2, 3.
uint32_t ZigZag(int32_t v) { return (uint32_t(v) << 1) ^ uint32_t(v >> 31); }
// The low bit picks the sign: 3 gives 1 ^ -1 = -2.
int32_t UnZigZag(uint32_t v) { return int32_t(v >> 1) ^ -int32_t(v & 1); }

// Positions and ticks stay within 2^24, where a float holds every step exactly.
constexpr int32_t Limit = 1 << 24;

// Rounds, then clamps before the cast, since converting a double outside the int32_t range is
// undefined.
int32_t Whole(double v) {
  const double u = std::round(v);
  return u >= Limit ? Limit - 1 : u <= -Limit ? -Limit + 1 : int32_t(u);
}

// Pixels to whole steps of 1 / Input::Resolution; movement smaller than a step can vanish in the
// rounding.
int32_t Units(float pixels) { return Whole(double(pixels) * Input::Resolution); }

// Adds a zigzag step to v; false when the sum leaves the limits.
bool Step(int32_t& v, uint32_t zigzag, int32_t lo) {
  // Summed in 64 bits because a damaged step may span the whole int32_t range. The lower bound lo
  // is allowed, Limit is not; on failure v keeps its old value.
  const int64_t sum = int64_t(v) + int64_t(UnZigZag(zigzag));
  if (sum < lo || sum >= Limit) return false;
  v = int32_t(sum);
  return true;
}

// Seven bits a byte, lowest first, the top bit meaning that more follow: 300 becomes 0xAC 0x02. A
// 32-bit value takes at most five bytes.
void PutVarint(std::vector<uint8_t>& out, uint32_t v) {
  while (v >= 0x80) {
    out.push_back(uint8_t(v | 0x80));
    v >>= 7;
  }
  out.push_back(uint8_t(v));
}

// The argument's type decides how many bytes are written, so the casts at the calls are part of
// the file format and must match the type given to In::Get.
template <class T>
void Put(std::vector<uint8_t>& out, T v) {
  uint8_t b[sizeof(T)];
  std::memcpy(b, &v, sizeof(T));  // the machines we build for are little-endian
  out.insert(out.end(), b, b + sizeof(T));
}

void PutBytes(std::vector<uint8_t>& out, std::string_view bytes) {
  Put(out, uint32_t(bytes.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// Bounds-checked reading of untrusted bytes: the first failure sticks and every later read
// gives zeros.
class In {
 public:
  explicit In(std::span<const uint8_t> b) : b_(b) {}
  template <class T>
  T Get() {
    T v{};
    if (!Need(sizeof(T))) return v;
    // Copied rather than cast, as fields lie at any offset and may not be aligned for T.
    std::memcpy(&v, b_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }
  uint32_t Varint() {
    uint32_t v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      if (!Need(1)) return 0;
      const uint8_t byte = b_[pos_++];
      // The fifth byte supplies bits 28 to 31, so only its low four bits may be set. This also
      // refuses a continuation bit there, which ends the loop at five bytes.
      if (shift == 28 && byte > 0x0f) break;  // more than 32 bits
      v |= uint32_t(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return v;
    }
    ok_ = false;
    return 0;
  }
  // A length-prefixed block, returned as a view into the input: callers copy what must outlive it.
  // A length running past the end gives an empty view and marks the reader failed.
  std::span<const uint8_t> Bytes() {
    const uint32_t n = Get<uint32_t>();
    if (!Need(n)) return {};
    const auto s = b_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  bool ok() const { return ok_; }
  size_t pos() const { return pos_; }
  bool done() const { return pos_ == b_.size(); }

 private:
  bool Need(size_t n) {
    // Written as a subtraction because pos_ + n could wrap for a huge n, while pos_ never passes
    // the size.
    if (ok_ && b_.size() - pos_ >= n) return true;
    ok_ = false;
    return false;
  }
  std::span<const uint8_t> b_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// The frame that the first recorded one is compared with: the session's screen, everything else at
// Frame's defaults.
Frame FirstFrame(const Start& s) {
  Frame f;
  f.width = s.width;
  f.height = s.height;
  f.dpi = s.dpi;
  return f;
}

std::string Text(std::span<const uint8_t> b) { return std::string(b.begin(), b.end()); }

}  // namespace

// The inversions on entry and exit cancel between calls, so passing an earlier result as previous
// continues it: the checksum of a followed by b is Crc32(b, Crc32(a)). This lets the file be
// summed in pieces.
uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t previous) {
  uint32_t c = ~previous;
  for (uint8_t b : bytes) {
    c ^= b;
    // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, which applies the
    // polynomial without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// --- frames --------------------------------------------------------------------------------

void FrameWriter::Reset(const Start& start) {
  // Clearing keeps the vector's capacity, and Add writes only within that capacity.
  out_.clear();
  last_ = FirstFrame(start);
  lastX_ = lastY_ = lastTicks_ = 0;
  unchanged_ = count_ = 0;
}

// Adds one frame, or returns false when the buffer might not hold the longest record. A frame
// equal to the last costs no bytes, only a count that goes out as the gap before the next record.
// Unchanged frames at the end are never written; the reader fills them in from the frame count.
bool FrameWriter::Add(const Frame& f) {
  // The longest record: gap, flags, two positions, a duration, a screen.
  constexpr size_t MaxRecord = 5 + 1 + 5 + 5 + 5 + 5 + 5 + 4;
  const int32_t x = Units(f.position.x), y = Units(f.position.y);
  uint8_t flags = f.held ? Held : 0;
  if (x != lastX_) flags |= MovedX;
  if (y != lastY_) flags |= MovedY;
  if (f.delta != last_.delta) flags |= NewDelta;
  if (f.width != last_.width || f.height != last_.height || f.dpi != last_.dpi) flags |= NewScreen;
  if (f.overlayClosed) flags |= OverlayClosed;
  // Ticks are used only if they convert back to exactly the same float. Otherwise the raw four
  // bytes are stored, so playback gets the recorded duration bit for bit either way.
  const double ticks = std::round(double(f.delta) * Clock::TicksPerSecond);
  const bool inTicks = (flags & NewDelta) && ticks >= 0.0 && ticks < double(Limit) &&
                       Clock::FromTicks(int64_t(ticks)) == f.delta;
  if (inTicks) flags |= DeltaInTicks;
  // Compared with the previous held state, not with zero: releasing a touch without moving gives
  // flags 0 against Held, which still needs a record.
  if (flags == (last_.held ? Held : 0)) {
    ++unchanged_;
    ++count_;
    return true;
  }
  // Tested before the first byte is written, so a refused frame leaves both the buffer and the
  // state it is compared with as they were.
  if (out_.capacity() - out_.size() < MaxRecord) return false;
  PutVarint(out_, unchanged_);
  out_.push_back(flags);
  if (flags & MovedX) PutVarint(out_, ZigZag(x - lastX_));
  if (flags & MovedY) PutVarint(out_, ZigZag(y - lastY_));
  if (inTicks) {
    PutVarint(out_, ZigZag(int32_t(ticks) - lastTicks_));
    // Moves only with durations stored as ticks; a raw float leaves it alone. ReadRecord does the
    // same, and the two must agree or later steps would add up wrongly.
    lastTicks_ = int32_t(ticks);
  } else if (flags & NewDelta) {
    Put(out_, f.delta);
  }
  if (flags & NewScreen) {
    PutVarint(out_, uint32_t(f.width));
    PutVarint(out_, uint32_t(f.height));
    Put(out_, f.dpi);
  }
  last_ = f;
  last_.overlayClosed = false;
  lastX_ = x;
  lastY_ = y;
  unchanged_ = 0;
  ++count_;
  return true;
}

FrameReader::FrameReader(std::span<const uint8_t> bytes, const Start& start, uint32_t frames)
    : bytes_(bytes), last_(FirstFrame(start)), frames_(frames) {}

// Reads one record ahead into record_, leaving last_ untouched because the unchanged frames before
// the record still have to be given out from it. A failure sets broken_, which ends playback for
// good.
bool FrameReader::ReadRecord() {
  In in(bytes_.subspan(pos_));
  unchanged_ = in.Varint();
  const uint8_t flags = in.Get<uint8_t>();
  Frame r = last_;
  r.held = flags & Held;
  r.overlayClosed = flags & OverlayClosed;
  if ((flags & MovedX) && !Step(lastX_, in.Varint(), -Limit + 1)) broken_ = true;
  if ((flags & MovedY) && !Step(lastY_, in.Varint(), -Limit + 1)) broken_ = true;
  // Rebuilt from the whole steps, so a played position is the recorded one rounded to a step.
  r.position = Vec2(float(lastX_) / Input::Resolution, float(lastY_) / Input::Resolution);
  if ((flags & DeltaInTicks) && !(flags & NewDelta)) broken_ = true;
  if (flags & DeltaInTicks) {
    if (!Step(lastTicks_, in.Varint(), 0)) broken_ = true;
    r.delta = Clock::FromTicks(lastTicks_);
  } else if (flags & NewDelta) {
    r.delta = in.Get<float>();
  }
  if (flags & NewScreen) {
    r.width = int(in.Varint());
    r.height = int(in.Varint());
    r.dpi = in.Get<float>();
  }
  const bool sane = std::isfinite(r.delta) && r.delta >= 0.f && r.width > 0 && r.height > 0 && r.width <= 65536 &&
                    r.height <= 65536 && std::isfinite(r.dpi);
  // The record's own frame comes after its unchanged ones, and all within the frame count.
  if (broken_ || !in.ok() || (flags & ~KnownFlags) || !sane || unchanged_ >= frames_ - done_) {
    // Callers make sure a frame is still due, so the subtraction cannot wrap. With 10 frames in
    // total and 7 given, a gap of 2 plus the record's own frame fits, and a gap of 3 is refused.
    broken_ = true;
    return false;
  }
  pos_ += in.pos();
  record_ = r;
  pending_ = true;
  return true;
}

// Gives the unchanged frames from last_ first, then the record itself: a gap of 2 yields the old
// frame twice and the new one third. Once the bytes run out, last_ repeats until the frame count
// is reached.
bool FrameReader::Next(Frame& f) {
  if (broken_ || done_ == frames_) return false;
  if (!pending_ && pos_ < bytes_.size() && !ReadRecord()) return false;
  if (pending_ && unchanged_ == 0) {
    last_ = record_;
    pending_ = false;
    f = last_;
    // The closing belongs to a single frame, so the repeats after it must not carry it.
    last_.overlayClosed = false;
  } else {
    if (pending_) --unchanged_;
    f = last_;
  }
  ++done_;
  return true;
}

// Jumps over the unchanged frames so that the following Next gives the record itself. ReadRecord
// has already checked that the gap fits the frame count.
bool FrameReader::SkipToRecord() {
  if (broken_ || done_ == frames_) return false;
  if (!pending_ && pos_ < bytes_.size() && !ReadRecord()) return false;
  done_ += unchanged_;
  unchanged_ = 0;
  return true;
}

// --- the file ------------------------------------------------------------------------------

void Encode(const Header& h, const Start& s, std::span<const uint8_t> frames, std::span<const Vec3> path,
            std::vector<uint8_t>& head, std::vector<uint8_t>& tail) {
  // The order and widths from here on must match ReadHeader and Decode. The frames go into neither
  // buffer: the file is head, frames, tail, joined by the caller.
  head.assign(Magic, Magic + 4);
  Put(head, h.formatVersion);
  Put(head, h.gameBuild);
  Put(head, h.level);
  Put(head, h.difficulty);
  Put(head, h.seed);
  Put(head, h.frameCount);
  Put(head, h.stars);
  Put(head, h.coins);
  Put(head, h.runTime);
  Put(head, uint32_t(0));  // the body's size and checksum, filled in once the body is written
  Put(head, uint32_t(0));
  Put(head, int16_t(s.year));
  Put(head, uint8_t(s.month));
  Put(head, uint8_t(s.day));
  Put(head, s.ads);
  PutBytes(head, s.lang);
  Put(head, uint32_t(s.width));
  Put(head, uint32_t(s.height));
  Put(head, s.dpi);
  PutBytes(head, s.settings);
  // A flag of its own, so that an empty save is told apart from none.
  Put(head, uint8_t(s.save.has_value()));
  PutBytes(head, s.save ? *s.save : std::string());
  for (const std::vector<int>* list : {&s.levels, &s.difficulties}) {
    Put(head, uint32_t(list->size()));
    for (int v : *list) Put(head, int32_t(v));
  }
  Put(head, uint8_t(s.resume.has_value()));
  if (s.resume) {
    const Start::Resume& r = *s.resume;
    Put(head, r.level);
    for (uint32_t w : r.buildRng) Put(head, w);
    for (uint32_t w : r.rng) Put(head, w);
    Put(head, r.time);
    Put(head, r.unscaledTime);
    Put(head, r.fixedTime);
    Put(head, r.frameCount);
    Put(head, r.accumulator);
    Put(head, r.planStep);
  }
  Put(head, uint32_t(frames.size()));  // the frames' length prefix; the frames follow the head
  tail.clear();
  Put(tail, uint32_t(path.size()));
  int32_t last[3] = {0, 0, 0};
  for (const Vec3& p : path) {
    for (int k = 0; k < 3; ++k) {
      // Steps are taken between rounded centimetres, so rounding errors do not build up along the
      // path. An x of 1.00 then 1.25 gives 100 and then 25, the latter one byte after zigzag.
      const int32_t cm = Whole(double(p[k]) * 100.0);
      PutVarint(tail, ZigZag(cm - last[k]));
      last[k] = cm;
    }
  }
  const std::span<const uint8_t> all(head);
  // The body is everything behind the fixed header: the rest of the head, the frames and the tail.
  const uint32_t bodySize = uint32_t(head.size() - HeaderSize + frames.size() + tail.size());
  // Must come before the checksum, which covers this field.
  std::memcpy(head.data() + HeaderSize - 8, &bodySize, 4);
  // Covers the whole file in its stored order except the checksum's own four bytes, so a reader
  // can sum it in one pass.
  uint32_t crc = Crc32(all.subspan(HeaderSize), Crc32(all.first(HeaderSize - 4)));
  crc = Crc32(tail, Crc32(frames, crc));
  std::memcpy(head.data() + HeaderSize - 4, &crc, 4);
}

std::string Encode(const File& file) {
  std::vector<uint8_t> head, tail;
  Encode(file.header, file.start, file.frames, file.path, head, tail);
  std::string out(head.begin(), head.end());
  out.append(file.frames.begin(), file.frames.end());
  out.append(tail.begin(), tail.end());
  return out;
}

namespace {

// The header's fields, its body's size and checksum; false and a reason for a header that
// is not one this game reads.
bool ReadHeader(std::span<const uint8_t> bytes, Header& h, uint32_t& bodySize, uint32_t& crc, std::string& error) {
  auto refuse = [&](std::string why) {
    error = std::move(why);
    return false;
  };
  if (bytes.size() < 4 || std::memcmp(bytes.data(), Magic, 4) != 0) return refuse("not a replay file");
  In in(bytes.subspan(4));
  h.formatVersion = in.Get<uint32_t>();
  // The version is settled first, because the layout of the remaining fields is known only for
  // accepted versions.
  if (!in.ok()) return refuse("the replay is truncated in its header");
  if (h.formatVersion == 2)
    return refuse("the replay is in format version 2, a whole session from an older game; this game reads version " +
                  std::to_string(FormatVersion) + ", one level each");
  if (h.formatVersion != FormatVersion && h.formatVersion != WholeSessionVersion)
    return refuse("the replay is in format version " + std::to_string(h.formatVersion) + ", this game reads version " +
                  std::to_string(FormatVersion));
  h.gameBuild = in.Get<uint32_t>();
  h.level = in.Get<int32_t>();
  h.difficulty = in.Get<int32_t>();
  h.seed = in.Get<uint64_t>();
  h.frameCount = in.Get<uint32_t>();
  h.stars = in.Get<int32_t>();
  h.coins = in.Get<int32_t>();
  h.runTime = in.Get<float>();
  bodySize = in.Get<uint32_t>();
  crc = in.Get<uint32_t>();
  if (!in.ok()) return refuse("the replay is truncated in its header");
  // Unchanged frames take no bytes, so the file's size does not limit this number; it needs a
  // bound of its own.
  if (h.frameCount > MaxFrames) return refuse("the replay claims " + std::to_string(h.frameCount) + " frames");
  return true;
}

// Called only when the sizes differ, so a body that is not too short is too long.
std::string SizeError(size_t body, uint32_t bodySize) {
  if (body < bodySize)
    return "the replay is truncated: its body has " + std::to_string(body) + " of " + std::to_string(bodySize) + " bytes";
  return "the replay has bytes after its end";
}

constexpr const char* ChecksumError = "the replay is damaged: its checksum does not match";

}  // namespace

// Checks a file in chunks without parsing its body. A header returned here means that size and
// checksum match; Decode may still refuse the contents.
std::optional<Header> CheckedHeader(const std::string& path, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    error = "cannot open the replay";
    return std::nullopt;
  }
  uint8_t chunk[16384];
  const size_t got = std::fread(chunk, 1, HeaderSize, f);
  Header h;
  uint32_t bodySize = 0, crc = 0;
  bool ok = ReadHeader(std::span<const uint8_t>(chunk, got), h, bodySize, crc, error);
  if (ok && got < HeaderSize) {
    error = "the replay is truncated in its header";
    ok = false;
  }
  uint32_t sum = ok ? Crc32(std::span<const uint8_t>(chunk, HeaderSize - 4)) : 0;
  size_t body = 0;
  while (ok) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, f);
    // fread gives 0 at the end and on an error alike; ferror tells them apart after the loop.
    if (n == 0) break;
    sum = Crc32(std::span<const uint8_t>(chunk, n), sum);
    body += n;
  }
  if (ok && std::ferror(f)) {
    error = "cannot read the replay";
    ok = false;
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  if (body != bodySize) {
    error = SizeError(body, bodySize);
    return std::nullopt;
  }
  if (sum != crc) {
    error = ChecksumError;
    return std::nullopt;
  }
  return h;
}

// On failure returns nothing and leaves the reason in error. Reads past the body's end yield
// zeros, so b.ok() is asked at a few points instead of after each field.
std::optional<File> Decode(std::span<const uint8_t> bytes, std::string& error) {
  auto refuse = [&](std::string why) {
    error = std::move(why);
    return std::optional<File>();
  };
  File f;
  Header& h = f.header;
  uint32_t bodySize = 0, crc = 0;
  if (!ReadHeader(bytes, h, bodySize, crc, error)) return std::nullopt;
  const auto body = bytes.subspan(HeaderSize);
  if (body.size() != bodySize) return refuse(SizeError(body.size(), bodySize));
  if (Crc32(body, Crc32(bytes.first(HeaderSize - 4))) != crc) return refuse(ChecksumError);

  In b(body);
  Start& s = f.start;
  // The seed is stored only in the header.
  s.seed = h.seed;
  s.year = b.Get<int16_t>();
  s.month = b.Get<uint8_t>();
  s.day = b.Get<uint8_t>();
  s.ads = b.Get<uint8_t>();
  s.lang = Text(b.Bytes());
  s.width = int(b.Get<uint32_t>());
  s.height = int(b.Get<uint32_t>());
  s.dpi = b.Get<float>();
  s.settings = Text(b.Bytes());
  const bool hasSave = b.Get<uint8_t>() != 0;
  // Read even without a save, since its length prefix is always written and the next field lies
  // behind it.
  const std::string save = Text(b.Bytes());
  if (hasSave) s.save = save;
  // The course: each entry within what the command line takes, so a forged one cannot hand the
  // game a difficulty its tables do not have.
  for (auto [list, last] : {std::pair{&s.levels, LastLevel}, std::pair{&s.difficulties, LastDifficulty}}) {
    const uint32_t n = b.Get<uint32_t>();
    // An entry takes four bytes, so a larger count cannot fit and would only cost time and memory.
    if (n > body.size() / 4) return refuse("the replay's course is malformed");
    for (uint32_t i = 0; i < n; ++i) {
      const int32_t v = b.Get<int32_t>();
      if (v < 0 || v > last) return refuse("the replay's course is malformed");
      list->push_back(v);
    }
  }
  if (b.Get<uint8_t>() != 0) {
    if (h.formatVersion == WholeSessionVersion)
      return refuse("the replay is in format version 3, a level from an older game that did not keep the generator "
                    "it was built with; this game reads version " + std::to_string(FormatVersion));
    Start::Resume r;
    r.level = b.Get<int32_t>();
    for (uint32_t& w : r.buildRng) w = b.Get<uint32_t>();
    for (uint32_t& w : r.rng) w = b.Get<uint32_t>();
    r.time = b.Get<double>();
    r.unscaledTime = b.Get<double>();
    r.fixedTime = b.Get<double>();
    r.frameCount = b.Get<int64_t>();
    r.accumulator = b.Get<float>();
    r.planStep = b.Get<uint32_t>();
    // A generator of all zeros never leaves zero; a clock must be one a session can reach.
    const bool clock = std::isfinite(r.time) && std::isfinite(r.unscaledTime) && std::isfinite(r.fixedTime) &&
                       r.time >= 0.0 && r.unscaledTime >= 0.0 && r.fixedTime >= 0.0 && r.frameCount >= 0 &&
                       std::isfinite(r.accumulator) && r.accumulator >= 0.f && r.accumulator <= Clock::FixedStep;
    const auto zero = [](const uint32_t* g) { return (g[0] | g[1] | g[2] | g[3]) == 0; };
    // With b.ok() first, a body cut off here is reported as a malformed body further down rather
    // than as a bad resume point.
    if (b.ok() && (r.level < 0 || r.level > LastLevel || zero(r.buildRng) || zero(r.rng) || !clock))
      return refuse("the replay's resume point is malformed");
    s.resume = r;
  }
  const auto frames = b.Bytes();
  // Copied, so the returned File does not depend on the caller's buffer.
  f.frames.assign(frames.begin(), frames.end());
  const uint32_t samples = b.Get<uint32_t>();
  if (!b.ok()) return refuse("the replay's body is malformed");
  // Each sample takes at least three bytes, so a count the body cannot hold is refused before
  // anything is reserved for it.
  if (samples > body.size() / 3) return refuse("the replay's path is malformed");
  f.path.reserve(samples);
  int32_t last[3] = {0, 0, 0};
  for (uint32_t i = 0; i < samples && b.ok(); ++i) {
    float p[3];
    for (int k = 0; k < 3; ++k) {
      // A failed read counts as a step of 0 and passes here; the loop condition and the check
      // after it catch it.
      if (!Step(last[k], b.Varint(), -Limit + 1)) return refuse("the replay's path is malformed");
      p[k] = float(last[k]) / 100.f;
    }
    f.path.emplace_back(p[0], p[1], p[2]);
  }
  if (!b.ok()) return refuse("the replay's path is malformed");
  if (!b.done()) return refuse("the replay's body has bytes after its path");
  const bool startSane = s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= 31 && s.ads <= 2 && s.width > 0 &&
                         s.height > 0 && s.width <= 65536 && s.height <= 65536 && std::isfinite(s.dpi) &&
                         s.lang.size() <= 16;
  if (!startSane) return refuse("the replay's start is malformed");

  // Every record is read once now, so playback never meets a bad one half-way.
  FrameReader reader(f.frames, s, h.frameCount);
  Frame frame;
  // SkipToRecord passes the gap and Next takes the record's frame, so the work grows with the
  // number of records: a gap of 100,000 frames is one turn. Unchanged frames after the last record
  // need no check.
  while (reader.recordsLeft() && reader.SkipToRecord() && reader.Next(frame)) {
  }
  if (reader.broken() || reader.recordsLeft()) return refuse("the replay's frames are malformed or do not add up to its frame count");
  return f;
}

}  // namespace replay
