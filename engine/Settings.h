// Stored settings: integer values by key. An absent key reads 0; nothing reaches the disk
// until Flush, which replaces the file atomically. The file is "settings.txt" in the data
// folder, one "key value" line per entry, in key order.
//
// A run may store a key for the first time (a hint shown once): entries live in a sorted
// vector with room kept ahead, so a short key is added without allocating.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Settings {
 public:
  Settings();
  // Reads the file if there is one; a malformed line is skipped with a warning.
  void Open(const std::string& dataDir);
  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  bool Flush();
  const std::string& path() const { return path_; }

 private:
  using Entry = std::pair<std::string, int>;
  std::vector<Entry>::const_iterator Find(std::string_view key) const;
  // Keeps room for this many more keys after every insertion.
  static constexpr size_t Spare = 32;

  std::string path_;
  std::vector<Entry> values_;  // by key
};
