// Term tables per language code. Each table is content: "i18n/<code>.json" under the content
// root, one flat JSON object from term key to text (rich-text tags and "\n" pass through).
// All tables are read when the world starts; a file that is not such an object is warned
// about and skipped, and so is a single term whose value is not text.
//
// The current code is WorldOptions::lang (for this launch only), else the language chosen at
// run time in an earlier launch, else the system language ($LANG, "de_DE.UTF-8" -> "de-DE" if
// there is such a table, else "de", else another "de-..." table), else "en"; a code served by
// no table gives "en". A change at run time is remembered in the stored settings under
// "language" (an integer, so the code is packed: see PackCode); it reaches the disk with the
// settings' next flush.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

class Settings;
class World;

class Localization {
 public:
  static constexpr const char* StoredKey = "language";

  explicit Localization(World& world);

  // The text of a term: in the current language, else in "en", else the key itself (a view
  // of the caller's key). Never allocates.
  std::string_view Get(std::string_view key) const;
  // The text of a term in the table of one language, without falling back; the key itself
  // when that table or term is missing (the languages' own names, for a language list).
  std::string_view GetIn(std::string_view code, std::string_view key) const;
  const std::string& currentCode() const { return current_; }
  // Switches the language at run time and remembers it; false (and a warning) when there is
  // no table for the code or its language part, and the current language stays.
  bool SetLanguage(std::string_view code);
  // Every text of every table, joined: the characters any screen may draw.
  std::string AllTexts() const;
  // A code of up to five characters of [a-zA-Z0-9-] as a positive integer, six bits each;
  // 0 for any other code. UnpackCode reverses it ("" for a value that is no packed code).
  static int PackCode(std::string_view code);
  static std::string UnpackCode(int packed);
  // Codes with a table, in sorted order.
  const std::vector<std::string>& codes() const { return codes_; }
  // Rises on every language change: text caches compare it to know when to look up again.
  int revision() const { return revision_; }

 private:
  using Table = std::map<std::string, std::string, std::less<>>;
  void LoadTables(const World& world);
  // The code of the table that serves `code`: itself, else its language part, else another
  // region of that language; empty if none.
  std::string Resolve(std::string_view code) const;
  void Select(const std::string& code);

  Settings& settings_;
  std::map<std::string, Table, std::less<>> tables_;
  std::vector<std::string> codes_;
  std::string current_ = "en";
  const Table* table_ = nullptr;
  const Table* english_ = nullptr;
  int revision_ = 0;
};
