/*
 * Holds integer settings in memory as a vector sorted by key and moves them to and from a text
 * file. Open fills the vector through SetInt, lookups and insertions search it by the same
 * KeyBefore order, and Flush writes all of it back in one go. With no data folder the path stays
 * empty: the values then live in memory alone and Flush reports success.
 */
#include "engine/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"

namespace {
bool KeyBefore(const std::pair<std::string, int>& e, std::string_view key) { return std::string_view(e.first) < key; }
}  // namespace

Settings::Settings() { values_.reserve(Spare); }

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
    // The read into rest has to fail: "hint 1" passes, while "hint 1 x" leaves a word over and is
    // skipped. Reading a long long lets 3000000000 reach the range check instead of being cut to
    // an int.
    if (!(fields >> key >> value) || (fields >> rest) || value < INT32_MIN || value > INT32_MAX) {
      Log::Warning("%s line %d is not \"key value\"; skipped", Quoted(path_).c_str(), lineNo);
      continue;
    }
    // A key that occurs twice ends with the value of its last line.
    SetInt(key, int(value));
  }
}

std::vector<Settings::Entry>::const_iterator Settings::Find(std::string_view key) const {
  const auto it = std::lower_bound(values_.begin(), values_.end(), key, KeyBefore);
  return it != values_.end() && it->first == key ? it : values_.end();
}

int Settings::GetInt(std::string_view key, int fallback) const {
  const auto it = Find(key);
  return it == values_.end() ? fallback : it->second;
}

void Settings::SetInt(std::string_view key, int value) {
  const auto it = std::lower_bound(values_.begin(), values_.end(), key, KeyBefore);
  if (it != values_.end() && it->first == key) {
    it->second = value;
    return;
  }
  values_.insert(it, Entry(std::string(key), value));
  // Growth follows the insertion that used the last free slot, so the next one finds room: 32
  // entries in a capacity of 32 lead to at least 64.
  if (values_.capacity() - values_.size() < 1) values_.reserve(values_.size() + Spare);
}

bool Settings::HasKey(std::string_view key) const { return Find(key) != values_.end(); }

void Settings::DeleteKey(std::string_view key) {
  const auto it = Find(key);
  if (it != values_.end()) values_.erase(it);
}

bool Settings::Flush() {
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
