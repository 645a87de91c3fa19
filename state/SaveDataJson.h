// SaveData as one JSON object, the 33 members by name in file order: integers and floats as
// numbers (floats in their shortest exact form), arrays as arrays, skins_unlock as an array
// of rows, an absent member as null. Parse is strict: every member must be present once,
// with its type and, for the arrays the game declares, its length (results may have any).
#pragma once

#include <optional>
#include <string>

#include "state/SaveData.h"

namespace SaveDataJson {
std::string Dump(const SaveData& save);
// nullopt and a one-line reason when the text is not such an object.
std::optional<SaveData> Parse(const std::string& text, std::string& error);
}  // namespace SaveDataJson
