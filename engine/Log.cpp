/*
 * Formats each message once and sends it to up to three places: stderr, an open file and an
 * in-memory capture. Info and Warning both end in Write, and file-wide variables decide which
 * places are active.
 */
#include "engine/Log.h"

#include <cstdarg>

namespace Log {
namespace {
FILE* file = nullptr;
bool quiet = false;
bool capturing = false;
std::vector<std::string> captured;

void Write(const char* level, const char* fmt, va_list args) {
  // Text beyond 1023 characters is cut off here, for all three outputs.
  char buf[1024];
  vsnprintf(buf, sizeof buf, fmt, args);
  if (!quiet) std::fprintf(stderr, "%s%s\n", level, buf);
  if (file) {
    std::fprintf(file, "%s%s\n", level, buf);
    std::fflush(file);
  }
  // The capture holds the message without its level prefix, so a warning is found by its bare
  // text.
  if (capturing) captured.emplace_back(buf);
}
}  // namespace

void Info(const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  Write("", fmt, a);
  va_end(a);
}

void Warning(const char* fmt, ...) {
  va_list a;
  va_start(a, fmt);
  Write("warning: ", fmt, a);
  va_end(a);
}

bool OpenFile(const std::string& path) {
  CloseFile();
  file = std::fopen(path.c_str(), "a");
  return file != nullptr;
}

void CloseFile() {
  if (file) std::fclose(file);
  file = nullptr;
}

void SetQuiet(bool q) { quiet = q; }
void StartCapture() {
  captured.clear();
  capturing = true;
}
void StopCapture() { capturing = false; }
const std::vector<std::string>& Captured() { return captured; }
bool CapturedContains(const std::string& text) {
  for (const auto& line : captured)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace Log
