// Plain log lines at two levels, to stderr and optionally to a file. The game's own texts
// are passed through unchanged, so tests can look for them exactly.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace Log {

void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Extra copy of every line; nullptr stops it. Opening failures are reported by the caller.
bool OpenFile(const std::string& path);
void CloseFile();
// Lines go to stderr unless quiet (tests keep them in the capture only).
void SetQuiet(bool quiet);

// Tests read back what was logged; capture keeps every line since StartCapture.
void StartCapture();
void StopCapture();
const std::vector<std::string>& Captured();
bool CapturedContains(const std::string& text);

}  // namespace Log
