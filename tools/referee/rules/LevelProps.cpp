/*
 * Flattens a level's JSON object tree into a list of pushable props with world positions and
 * contact sizes. Read loads and parses the file, then starts Walk at the origin; Walk recurses
 * through children, passing down the summed position and appending to one shared vector. On
 * failure the list is empty and `error` is set; on success `error` keeps whatever it held before.
 */
#include "tools/referee/rules/LevelProps.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/FileIO.h"

namespace {

constexpr double RunnerHalfWidth = 0.5;
constexpr double SphereLeastScale = 2.0;

bool Pushable(const std::string& kind) { return kind == "BonusCube" || kind == "BonusSphere" || kind == "Tumbleweed"; }

// A missing vector, a short one or a non-number entry all yield the fallback, so callers can pass
// a null value for an absent field.
double At(const nlohmann::json& v, size_t i, double fallback) {
  return v.is_array() && v.size() > i && v[i].is_number() ? v[i].get<double>() : fallback;
}

// The shipped levels place their sections unrotated and unscaled, so a child's world position
// is its parents' positions added up.
void Walk(const nlohmann::json& objects, double px, double py, double pz, std::vector<LevelProp>& out) {
  if (!objects.is_array()) return;
  for (const auto& o : objects) {
    if (!o.is_object()) continue;
    const auto& pos = o.contains("position") ? o["position"] : nlohmann::json();
    const double x = px + At(pos, 0, 0), y = py + At(pos, 1, 0), z = pz + At(pos, 2, 0);
    const std::string kind = o.value("kind", "");
    if (Pushable(kind)) {
      const auto& s = o.contains("scale") ? o["scale"] : nlohmann::json();
      // A sphere's scale is drawn at load from [2, 10]: its smallest size counts.
      const bool sphere = kind == "BonusSphere";
      const double footprint = sphere ? SphereLeastScale : std::min(At(s, 0, 1), At(s, 2, 1));
      const double height = sphere ? SphereLeastScale : At(s, 1, 1);
      // A cube scaled 3 x 1 x 2 has footprint 2, so its reach is 2 / 2 + 0.5 = 1.5 and its half
      // height 0.5.
      out.push_back({o.value("id", ""), kind, x, y, z, footprint / 2 + RunnerHalfWidth, height / 2});
    }
    if (o.contains("children")) Walk(o["children"], x, y, z, out);
  }
}

}  // namespace

std::vector<LevelProp> LevelProps::Read(const std::string& contentDir, int level, std::string& error) {
  std::vector<LevelProp> props;
  const std::string path = contentDir + "/levels/lvl" + std::to_string(level) + ".json";
  const auto text = FileIO::ReadText(path);
  if (!text) {
    error = path + ": cannot be read";
    return props;
  }
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = path + ": not a JSON object";
    return props;
  }
  Walk(doc.value("objects", nlohmann::json::array()), 0, 0, 0, props);
  return props;
}
