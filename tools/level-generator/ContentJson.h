// Building blocks of generated content: ordered JSON (keys stay in the order written, so the
// output is stable), numbers rounded to hundredths, and the common object shape.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace ContentJson {

using Json = nlohmann::ordered_json;

// Rounded to 0.01; whole values are written without a fraction.
Json Num(float x);
Json Vec(const Vec3& v);
// An object of a kind with its placement (rotation in Euler degrees).
Json Object(const std::string& kind, const std::string& id, const Vec3& position,
            const Vec3& rotation = Vec3(0.f), const Vec3& scale = Vec3(1.f));
// A static model; collider "none", "box" or "sphere".
Json Model(const std::string& id, const std::string& mesh, const std::string& color,
           const Vec3& position, const Vec3& scale, const Vec3& rotation = Vec3(0.f),
           const std::string& collider = "none");
// Appends child to parent's children and returns it.
Json& AddChild(Json& parent, Json child);

// Pretty text: a value that fits in the line width stays on one line; longer objects pack
// their short members and put long lists one entry per line.
std::string Layout(const Json& doc);

}  // namespace ContentJson
