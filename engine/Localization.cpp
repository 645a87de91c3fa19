/*
 * Loads every JSON table under i18n, picks a language and looks up texts by key. The constructor
 * must load the tables before it resolves a code, since Resolve only returns codes that have one.
 * Select switches the current table and raises the revision, and SetLanguage also stores the
 * choice as a packed integer in the settings. Lookups that find nothing return the key itself.
 */
#include "engine/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "engine/World.h"

namespace {
// "de_DE.UTF-8@euro" -> "de-DE"; "C" and "POSIX" name no language.
std::string FromLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale == "C" || locale == "POSIX") return {};
  std::string code(locale);
  std::replace(code.begin(), code.end(), '_', '-');
  // Lower case up to the first dash and upper case after it, so "PT_br" becomes "pt-BR", the form
  // compared with the table names.
  const size_t dash = code.find('-');
  for (size_t i = 0; i < code.size(); ++i) {
    const auto c = static_cast<unsigned char>(code[i]);
    code[i] = char(dash != std::string::npos && i > dash ? std::toupper(c) : std::tolower(c));
  }
  return code;
}

// Five characters of 6 bits take 30 bits, so a packed code stays positive in a 32-bit int.
constexpr int CodeLength = 5, CodeBits = 6;
constexpr std::string_view CodeAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-";

}  // namespace

// Returns 0 for a code that is empty, too long or has a character outside the alphabet; no valid
// code packs to 0.
int Localization::PackCode(std::string_view code) {
  if (code.empty() || code.size() > size_t(CodeLength)) return 0;
  int packed = 0;
  for (char c : code) {
    const size_t k = CodeAlphabet.find(c);
    if (k == std::string_view::npos) return 0;
    // Positions are stored from 1, so that a group of 0 is never a character. "en" gives 5 and 14,
    // packed as 5 * 64 + 14 = 334.
    packed = (packed << CodeBits) | int(k + 1);
  }
  return packed;
}

std::string Localization::UnpackCode(int packed) {
  std::string code;
  for (; packed > 0; packed >>= CodeBits) {
    // The lowest group is the last character, hence the insertion at the front: 334 yields 14 for
    // 'n', then 5 for 'e'. A zero group between others marks a number PackCode cannot have made.
    const int k = (packed & ((1 << CodeBits) - 1)) - 1;
    if (k < 0 || k >= int(CodeAlphabet.size())) return {};
    code.insert(code.begin(), CodeAlphabet[size_t(k)]);
  }
  // A large int can hold a sixth group, which is rejected here.
  return code.size() <= size_t(CodeLength) ? code : std::string();
}

Localization::Localization(World& world) : settings_(world.settings) {
  LoadTables(world);
  // The option comes first, then the stored choice, then LANG; each is consulted only if those
  // before it gave nothing.
  std::string wanted = world.options().lang;
  if (wanted.empty()) wanted = UnpackCode(settings_.GetInt(StoredKey));
  if (wanted.empty()) {
    const char* env = std::getenv("LANG");
    wanted = env ? FromLocale(env) : std::string();
  }
  std::string code = wanted.empty() ? std::string() : Resolve(wanted);
  if (!wanted.empty() && code.empty())
    Log::Warning("no texts for language '%s'; using en", Quoted(wanted).c_str());
  // "en" is selected even if it has no table; Select then leaves table_ null and lookups return
  // their keys.
  Select(code.empty() ? "en" : code);
  Log::Info("language %s (%zu tables)", Quoted(current_).c_str(), codes_.size());
}

void Localization::LoadTables(const World& world) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // With the error_code a missing folder is reported through ec, and the game goes on without
  // texts.
  fs::directory_iterator dir(fs::path(world.resources.root()) / "i18n", ec);
  if (ec) {
    Log::Warning("no language tables in %s/i18n", Quoted(world.resources.root()).c_str());
    return;
  }
  for (const fs::directory_entry& entry : dir) {
    if (entry.path().extension() != ".json") continue;
    const std::string code = entry.path().stem().string();
    const auto doc = world.resources.Load("i18n/" + code);
    if (!doc || !doc->is_object()) {
      const std::string quoted = Quoted(code);
      Log::Warning("i18n/%s.json is not a table of terms; language %s skipped", quoted.c_str(),
                   quoted.c_str());
      continue;
    }
    Table table;
    for (const auto& [key, value] : doc->items()) {
      // One bad term costs only itself; the rest of the table is kept.
      if (value.is_string())
        table.emplace(key, value.get<std::string>());
      else
        Log::Warning("i18n/%s.json: term '%s' is not text; skipped", Quoted(code).c_str(),
                     Quoted(key).c_str());
    }
    tables_.emplace(code, std::move(table));
    codes_.push_back(code);
  }
  // Directory order is unspecified; sorting makes the regional choice in Resolve the same on every
  // device.
  std::sort(codes_.begin(), codes_.end());
  const auto en = tables_.find("en");
  english_ = en == tables_.end() ? nullptr : &en->second;
}

std::string Localization::Resolve(std::string_view code) const {
  // Tries the exact code, then the bare language, then any region of it: "de-AT" falls back to
  // "de", and to "de-CH" if only that exists. Empty means no match.
  if (tables_.contains(code)) return std::string(code);
  const std::string_view language = code.substr(0, code.find('-'));
  if (tables_.contains(language)) return std::string(language);
  // A reader of one regional variant reads another better than English ("zh" -> "zh-CN").
  for (const std::string& c : codes_)
    if (c.size() > language.size() && c.starts_with(language) && c[language.size()] == '-') return c;
  return {};
}

void Localization::Select(const std::string& code) {
  current_ = code;
  const auto it = tables_.find(code);
  table_ = it == tables_.end() ? nullptr : &it->second;
  // Counts each selection, the constructor's included, so a changed number tells that texts
  // fetched earlier may be stale.
  ++revision_;
}

bool Localization::SetLanguage(std::string_view code) {
  const std::string resolved = Resolve(code);
  if (resolved.empty()) {
    Log::Warning("no texts for language '%s'; staying with %s", Quoted(code).c_str(),
                 Quoted(current_).c_str());
    return false;
  }
  // Asking for the language already in use succeeds without a new revision or a write to the
  // settings.
  if (resolved != current_) {
    Select(resolved);
    Log::Info("language %s", Quoted(current_).c_str());
    const int packed = PackCode(current_);
    if (packed != 0)
      settings_.SetInt(StoredKey, packed);
    else
      Log::Warning("language %s cannot be remembered", Quoted(current_).c_str());
  }
  return true;
}

// Joins the values of all languages without separators or keys, so the result shows which
// characters occur, not where a text ends.
std::string Localization::AllTexts() const {
  std::string all;
  for (const auto& [code, table] : tables_)
    for (const auto& [key, text] : table) all += text;
  return all;
}

// Falls back from the current table to English, then to the key. The view points into a table or
// into the caller's key, so a temporary key must not be dropped while the result is in use.
std::string_view Localization::Get(std::string_view key) const {
  for (const Table* t : {table_, english_}) {
    if (!t) continue;
    const auto it = t->find(key);
    if (it != t->end()) return it->second;
  }
  return key;
}

// Needs the exact table code: neither Resolve nor the English fallback applies, and an unknown
// code or term returns the key.
std::string_view Localization::GetIn(std::string_view code, std::string_view key) const {
  const auto table = tables_.find(code);
  if (table == tables_.end()) return key;
  const auto it = table->second.find(key);
  return it == table->second.end() ? key : std::string_view(it->second);
}
