/*
 * Builds the JSON objects that describe level content and turns a finished document into text laid
 * out for about 120 columns. Object sets the common fields, Model extends them and AddChild nests
 * the results, with vectors going through Num so that numbers are short. Layout passes the tree to
 * Emit, which asks Compact for the one-line form of each value and breaks up only what is too
 * wide, calling itself with a deeper indent.
 */
#include "ContentJson.h"

#include <algorithm>
#include <cmath>

namespace ContentJson {

Json Num(float x) {
  const double r = std::round(double(x) * 100.0) / 100.0;
  // Whole values are stored as integers, so 3.001 prints as 3 and not 3.0, while 2.346 stays 2.35.
  // The limit keeps the cast within range.
  if (r == std::floor(r) && std::abs(r) < 1e9) return Json(int64_t(r));
  return Json(r);
}

Json Vec(const Vec3& v) { return Json::array({Num(v.x), Num(v.y), Num(v.z)}); }

Json Object(const std::string& kind, const std::string& id, const Vec3& position,
            const Vec3& rotation, const Vec3& scale) {
  Json o;
  o["kind"] = kind;
  o["id"] = id;
  o["position"] = Vec(position);
  o["rotation"] = Vec(rotation);
  o["scale"] = Vec(scale);
  return o;
}

Json Model(const std::string& id, const std::string& mesh, const std::string& color,
           const Vec3& position, const Vec3& scale, const Vec3& rotation,
           const std::string& collider) {
  Json o = Object("MeshRenderer", id, position, rotation, scale);
  o["mesh"] = mesh;
  o["color"] = color;
  if (collider != "none") o["collider"] = collider;
  return o;
}

Json& AddChild(Json& parent, Json child) {
  Json& children = parent["children"];
  if (children.is_null()) children = Json::array();
  // The returned reference points into the parent's array, so adding another child to the same
  // parent can invalidate it.
  children.push_back(std::move(child));
  return children.back();
}

namespace {

constexpr size_t Width = 120;

std::string Compact(const Json& j) {
  if (j.is_object()) {
    std::string s = "{";
    bool first = true;
    for (const auto& [k, v] : j.items()) {
      if (!first) s += ", ";
      first = false;
      s += Json(k).dump() + ": " + Compact(v);
    }
    return s + "}";
  }
  if (j.is_array()) {
    std::string s = "[";
    for (size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + Compact(j[i]);
    return s + "]";
  }
  return j.dump();
}

void Emit(const Json& j, size_t indent, std::string& out) {
  const std::string compact = Compact(j);
  // A plain value cannot be split and is written whole, whatever its width.
  if (indent + compact.size() <= Width || !(j.is_object() || j.is_array())) {
    out += compact;
    return;
  }
  const std::string pad(indent, ' ');
  if (j.is_array()) {
    // Lists of objects get a line per entry; lists of small values are packed.
    const bool pack = std::none_of(j.begin(), j.end(), [](const Json& e) { return e.is_object(); });
    out += "[\n" + pad + "  ";
    size_t column = indent + 2;
    for (size_t i = 0; i < j.size(); ++i) {
      const std::string piece = Compact(j[i]);
      if (i > 0) {
        // Counts 2 for the separator and 1 for a comma after the piece: at column 100 a piece of
        // 17 still fits, one of 18 starts a new line.
        const bool fits = pack && column + 2 + piece.size() + 1 <= Width;
        out += fits ? ", " : ",\n" + pad + "  ";
        column = fits ? column + 2 : indent + 2;
      }
      const size_t before = out.size();
      Emit(j[i], indent + 2, out);
      column += out.size() - before;
    }
    out += "\n" + pad + "]";
    return;
  }
  out += "{";
  // Members begin right behind the brace, and wrapped ones are indented by one to line up with the
  // first.
  size_t column = indent + 1;
  bool first = true;
  for (const auto& [k, v] : j.items()) {
    const std::string piece = Json(k).dump() + ": " + Compact(v);
    const size_t sep = first ? 0 : 2;
    if (column + sep + piece.size() <= Width) {
      if (!first) out += ", ";
      out += piece;
      column += sep + piece.size();
    } else {
      if (!first) out += ",\n" + pad + " ";
      column = indent + 1;
      if (column + piece.size() <= Width) {
        out += piece;
        column += piece.size();
      } else {
        // Too wide even for a line of its own, so the key stays here and the value is broken up in
        // turn.
        out += Json(k).dump() + ": ";
        Emit(v, indent + 1, out);
        column = Width;  // whatever follows starts a new line
      }
    }
    first = false;
  }
  out += "}";
}

}  // namespace

std::string Layout(const Json& doc) {
  std::string out;
  Emit(doc, 0, out);
  return out + "\n";
}

}  // namespace ContentJson
