/*
 * Turns a save into JSON text and back. Both directions walk the fields with ForEachMember, and
 * the type of each field picks the conversion: a ToJson overload on the way out, a FromJson call
 * operator on the way in. Parse fills a local SaveData, leaves the remaining fields alone after
 * the first failure, and returns the save only once the keys of the object are accounted for.
 */
#include "state/SaveDataJson.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/FloatText.h"
#include "engine/QuotedText.h"

using nlohmann::json;

namespace SaveDataJson {

namespace {

// The shortest decimal that reads back as the same float, held as a double JSON prints so.
double Shortest(float f) {
  // Widening 0.1f directly would print 0.10000000149011612. Going through the text "0.1" gives the
  // double nearest 0.1, which prints as 0.1 and narrows back to the same float.
  char buf[32];
  FloatText::WriteShortest(f, buf);
  return std::strtod(buf, nullptr);
}

json ToJson(int32_t v) { return v; }
json ToJson(float v) { return Shortest(v); }
json ToJson(bool v) { return v; }
json ToJson(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }
// Copying each element into a T also turns the proxy that std::vector<bool> yields into a plain
// bool, so the bool overload is chosen.
template <class T>
json ToJson(const std::optional<std::vector<T>>& a) {
  if (!a) return nullptr;
  json out = json::array();
  for (T v : *a) out.push_back(ToJson(v));
  return out;
}
json ToJson(const std::optional<IntMatrix>& m) {
  if (!m) return nullptr;
  json out = json::array();
  // A file may declare an empty matrix of up to 2^31 - 1 rows in a few bytes: printed as
  // no rows, not as that many empty ones.
  if (m->values.empty()) return out;
  // The values lie row after row in one flat vector: with 100 columns, row 1 is the slice from 100
  // up to but not including 200.
  for (int32_t r = 0; r < m->rows; ++r)
    out.push_back(std::vector<int32_t>(m->values.begin() + r * m->cols, m->values.begin() + (r + 1) * m->cols));
  return out;
}

// Declared lengths of the game's arrays; -1: any.
int DeclaredLength(std::string_view name) {
  if (name == "lvls") return 3;
  if (name == "seasons_done") return 512;
  if (name == "prev_seasons") return 64;
  if (name == "cur_skin" || name == "cur_reward") return 2;
  // A negative result makes the caller skip the length check.
  return -1;
}

// Bound to one member's JSON value for a single call. A call returns false with the reason in
// error, and the field may then be partly filled, so the caller must drop the save.
struct FromJson {
  const json& j;
  const char* name;
  std::string& error;

  bool Fail(const char* what) {
    error = std::string("member ") + name + " " + what;
    return false;
  }
  bool Int(const json& v, int32_t& out) {
    // A number written as 3.0 is held as floating point and refused here. The 64-bit step lets
    // 2147483648 be seen as out of range before the cast narrows it.
    if (!v.is_number_integer()) return false;
    const auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = int32_t(n);
    return true;
  }
  bool operator()(int32_t& out) { return Int(j, out) || Fail("is not a 32-bit integer"); }
  bool operator()(float& out) {
    // Integers pass too, so a float written as 5 is accepted.
    if (!j.is_number()) return Fail("is not a number");
    out = j.get<float>();
    return true;
  }
  bool operator()(std::optional<std::string>& out) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_string()) return Fail("is not a string or null");
    out = j.get<std::string>();
    return true;
  }
  template <class T>
  bool operator()(std::optional<std::vector<T>>& out) {
    if (j.is_null()) return out.reset(), true;
    if (!j.is_array()) return Fail("is not an array or null");
    const int want = DeclaredLength(name);
    if (want >= 0 && j.size() != size_t(want)) return Fail(("needs " + std::to_string(want) + " entries").c_str());
    // Creating the vector before the loop keeps an empty array distinct from null: [] gives a
    // present vector with no entries, null an absent one.
    out.emplace();
    for (const json& e : j) {
      if constexpr (std::is_same_v<T, bool>) {
        if (!e.is_boolean()) return Fail("holds a value that is not true or false");
        out->push_back(e.get<bool>());
      } else if constexpr (std::is_same_v<T, float>) {
        if (!e.is_number()) return Fail("holds a value that is not a number");
        out->push_back(e.get<float>());
      } else {
        int32_t v;
        if (!Int(e, v)) return Fail("holds a value that is not a 32-bit integer");
        out->push_back(v);
      }
    }
    return true;
  }
  bool operator()(std::optional<IntMatrix>& out) {
    if (j.is_null()) return out.reset(), true;
    // Dump prints whatever shape the matrix has, but only 2 rows of 100 are read back. Appending
    // row by row restores the flat order that ToJson slices.
    if (!j.is_array() || j.size() != 2) return Fail("needs 2 rows");
    out.emplace(IntMatrix{2, 100, {}});
    for (const json& row : j) {
      if (!row.is_array() || row.size() != 100) return Fail("needs 100 entries in each row");
      for (const json& e : row) {
        int32_t v;
        if (!Int(e, v)) return Fail("holds a value that is not a 32-bit integer");
        out->values.push_back(v);
      }
    }
    return true;
  }
};

}  // namespace

std::string Dump(const SaveData& save) {
  std::string out = "{\n";
  int i = 0;
  // The object is put together as text because a json object would sort its keys by name, losing
  // the member order.
  ForEachMember(save, [&](const char* name, const auto& field) {
    out += "  \"" + std::string(name) + "\": " + ToJson(field).dump();
    // The running count decides the comma, so MemberCount must equal the number of members
    // visited, or the text is no longer valid JSON.
    out += ++i < SaveData::MemberCount ? ",\n" : "\n";
  });
  return out + "}\n";
}

std::optional<SaveData> Parse(const std::string& text, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value instead of a throw.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  SaveData save;
  bool ok = true;
  size_t known = 0;
  ForEachMember(save, [&](const char* name, auto& field) {
    // The walk goes on after a failure, so this guard keeps the first error from being
    // overwritten.
    if (!ok) return;
    const auto it = j.find(name);
    if (it == j.end()) {
      error = std::string("member ") + name + " is missing";
      ok = false;
      return;
    }
    ++known;
    ok = FromJson{*it, name, error}(field);
  });
  if (!ok) return std::nullopt;
  // Every SaveData member was found by now, so a larger key count means foreign keys. The search
  // below only finds one to name in the error.
  if (known != j.size()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      bool found = false;
      ForEachMember(save, [&](const char* name, const auto&) { found = found || key == name; });
      if (!found) {
        error = "unknown member " + Quoted(key);
        return std::nullopt;
      }
    }
  }
  return save;
}

}  // namespace SaveDataJson
