// libFuzzer target for the save reader: any bytes must either read as a SaveData or be
// refused with a one-line reason of printable ASCII (names from the file quoted escaped),
// within the sanitizers' watch. A message that reads must survive writing and reading again
// unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "state/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto save = SaveFile::Read(std::span<const uint8_t>(data, size), error);
  if (!save) {
    const auto printable = [](unsigned char c) { return c >= 0x20 && c < 0x7f; };
    if (error.empty() || !std::all_of(error.begin(), error.end(), printable)) std::abort();
    return 0;
  }
  const std::string again = SaveFile::Write(*save);
  const auto back = SaveFile::Read(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(again.data()), again.size()), error);
  // NaN floats compare unequal to themselves; compare the bytes written from both instead.
  if (!back || SaveFile::Write(*back) != again) std::abort();
  return 0;
}
