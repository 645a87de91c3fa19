// Whole-file reads and crash-safe writes: a temporary file in the same folder is written,
// flushed to disk, renamed over the target and the folder flushed, so a power cut leaves
// either the old file or the new one whole.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FileIO {
std::optional<std::vector<unsigned char>> ReadBytes(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
// On failure returns false and sets error to a one-line reason.
bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// The pieces one after the other, as one file: a writer whose file is mostly a buffer it
// already holds need not copy that buffer to write it.
bool WriteAtomic(const std::string& path, std::initializer_list<std::string_view> pieces, std::string* error = nullptr);
bool Exists(const std::string& path);
bool MakeDirs(const std::string& path);
}  // namespace FileIO
