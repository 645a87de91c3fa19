// Stored settings: integer values by key. An absent key reads 0; nothing reaches the disk
// until Flush, which replaces the file atomically. The file is "settings.txt" in the data
// folder, one "key value" line per entry.
#pragma once

#include <map>
#include <string>

class Settings {
 public:
  // Reads the file if there is one; a malformed line is skipped with a warning.
  void Open(const std::string& dataDir);
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  bool Flush();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::map<std::string, int> values_;
};
