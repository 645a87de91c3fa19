// libFuzzer target for the replay reader: any bytes must either decode as a whole replay or be
// refused with one line of printable text, within the sanitizers' watch. Each input is also
// tried with its checksum made right, so that mutations reach the body's parsing instead of
// stopping at the checksum. A file that decodes plays out all its frames and survives being
// written and read again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"

namespace {

void Check(std::span<const uint8_t> bytes) {
  std::string error;
  const auto file = replay::Decode(bytes, error);
  if (!file) {
    const auto printable = [](unsigned char c) { return c >= 0x20 && c < 0x7f; };
    if (error.empty() || !std::all_of(error.begin(), error.end(), printable)) std::abort();
    return;
  }
  replay::FrameReader reader(file->frames, file->start, file->header.frameCount);
  replay::Frame f;
  uint32_t frames = 0;
  while (frames < (1u << 20) && reader.Next(f)) ++frames;
  if (reader.broken()) std::abort();  // a file that decodes never fails half-way
  const std::string again = replay::Encode(*file);
  const auto back = replay::Decode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(again.data()), again.size()), error);
  if (!back || back->header.frameCount != file->header.frameCount || back->frames != file->frames) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Check(bytes);
  if (size >= replay::HeaderSize) {
    std::vector<uint8_t> sealed(data, data + size);
    const uint32_t crc = replay::Crc32(std::span<const uint8_t>(sealed).subspan(replay::HeaderSize),
                                       replay::Crc32(std::span<const uint8_t>(sealed).first(replay::HeaderSize - 4)));
    std::memcpy(sealed.data() + replay::HeaderSize - 4, &crc, 4);
    Check(sealed);
  }
  return 0;
}
