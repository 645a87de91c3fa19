/*
 * Holds integer settings in a map that Open fills from a text file and Flush writes back whole.
 * Changes stay in memory until then. Lines that Open skipped are therefore gone from the file
 * after the next successful Flush.
 */
#include "engine/Settings.h"

#include <cstdlib>
#include <sstream>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"

void Settings::Open(const std::string& dataDir) {
  values_.clear();
  path_ = dataDir.empty() ? std::string() : dataDir + "/settings.txt";
  if (path_.empty()) return;
  const auto text = FileIO::ReadText(path_);
  if (!text) return;
  std::istringstream in(*text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string key;
    long long value = 0;
    std::string rest;
    // Reading into long long lets values outside int be caught; the extra read rejects trailing
    // text, so "volume 5.5" fails because ".5" remains.
    if (!(fields >> key >> value) || (fields >> rest) || value < INT32_MIN || value > INT32_MAX) {
      Log::Warning("%s line %d is not \"key value\"; skipped", Quoted(path_).c_str(), lineNo);
      continue;
    }
    values_[key] = int(value);
  }
}

int Settings::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Settings::SetInt(const std::string& key, int value) { values_[key] = value; }
bool Settings::HasKey(const std::string& key) const { return values_.count(key) != 0; }
void Settings::DeleteKey(const std::string& key) { values_.erase(key); }

bool Settings::Flush() {
  // Without a data folder the settings live in memory only, which counts as success.
  if (path_.empty()) return true;
  std::string out;
  for (const auto& [k, v] : values_) out += k + " " + std::to_string(v) + "\n";
  std::string error;
  if (!FileIO::WriteAtomic(path_, out, &error)) {
    Log::Warning("settings not stored: %s", error.c_str());
    return false;
  }
  return true;
}
