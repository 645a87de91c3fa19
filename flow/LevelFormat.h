// Level and season resources as plain data. A resource is one JSON document (format 1,
// described in content/README.md) holding a tree of objects, each of one kind: the name of
// the component it carries ("GameEnemy", "CheckpointBlock", ...), or one of the two plain
// kinds "Transform" (an empty placement) and "MeshRenderer" (a static model).
//
// Parsing checks everything the format promises (types, required fields, unique ids,
// references between objects, reset-hook bindings against the operations each kind offers,
// the bounds below) and names the file, the object and the field of every problem. The loader and the validator
// share it; they differ only in how an unknown kind is treated: the loader drops the object
// (and its subtree) with one warning per kind and file, the validator reports it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

// One problem in a content file. Line() reads "file: object: field: message"; object is "-"
// for the document itself.
struct LevelIssue {
  std::string file;
  std::string object;
  std::string field;
  std::string message;
  std::string Line() const;
};

// One entry of an ObjectReset's objEvent: an operation of the object `target`. Operations
// taking a bool (CheckpointStatus, ObjectStatus) carry it in value.
struct ResetBinding {
  std::string target;
  std::string operation;
  std::optional<bool> value;
};

enum class FieldType {
  Number,     // float
  Integer,    // int
  Bool,
  Choice,     // one of the field's named choices, stored as its text
  Vector,     // [x, y, z]
  Color,      // "#rrggbb" or "#rrggbbaa"
  ChildId,    // id of an object below this one
  ObjectId,   // id of any object of the file
  TemplateId, // id of an entry of the file's templates
  ObjectIds,  // list of ObjectId
  Bindings,   // list of ResetBinding
};

using FieldValue =
    std::variant<double, bool, std::string, Vec3, Vec4, std::vector<std::string>,
                 std::vector<ResetBinding>>;

struct LevelObject {
  std::string kind;
  std::string id;
  Vec3 position{0.f};
  Vec3 rotation{0.f};  // Euler degrees (math::Euler order)
  Vec3 scale{1.f};
  std::string tag;     // the kind's tag unless the file names one
  std::string layer;   // "Default" or "Terrain"
  bool active = true;
  // Every field of the kind, in the kind's order; optional ones absent in the file hold
  // their documented default.
  std::vector<std::pair<std::string, FieldValue>> values;
  std::vector<LevelObject> children;

  // Typed reads of a field of this object's kind. Asking for a field the kind lacks is a
  // programming error: it warns and returns 0, false, "" or an empty list.
  float Number(std::string_view field) const;
  int Integer(std::string_view field) const;
  bool Flag(std::string_view field) const;
  const std::string& Text(std::string_view field) const;  // Choice and the three id types
  Vec3 Vector(std::string_view field) const;
  Vec4 Color(std::string_view field) const;
  const std::vector<std::string>& Ids(std::string_view field) const;
  const std::vector<ResetBinding>& Bindings(std::string_view field) const;

 private:
  const FieldValue* Find(std::string_view field) const;
};

// The country look of a season; colours are linear RGBA in [0, 1].
struct SeasonLook {
  Vec4 sky{1.f}, horizon{1.f};  // scenery gradient top and bottom
  Vec4 fog{1.f};                // upper fog colour of the country
  float fogStart = 100.f, fogEnd = 150.f;
  Vec4 ground{1.f};             // terrain beside the lane
  Vec4 road{1.f}, roadLines{1.f};
};

struct LevelData {
  int level = 0;        // season x 9 + level in season
  int season = 0;
  int seasonLevel = 0;
  bool chase = false;
  std::vector<LevelObject> templates;  // copied by ObjectInstance, never placed themselves
  std::vector<LevelObject> objects;
};

struct SeasonData {
  int season = 0;
  int country = 0;  // SeasonCountry value
  SeasonLook look;
  std::vector<LevelObject> templates;
  std::vector<LevelObject> objects;
};

// An operation an ObjectReset may bind on objects of a kind.
struct ResetOperation {
  std::string name;
  bool takesBool = false;
};

struct FieldSpec {
  std::string name;
  FieldType type;
  bool required = false;
  double defaultNumber = 0;               // Number, Integer, Bool
  Vec4 defaultVector{0.f, 0.f, 0.f, 1.f}; // Vector (xyz), Color
  std::string defaultText;                // Choice
  std::vector<std::string> choices;       // Choice
};

struct KindSpec {
  std::string name;
  std::string tag;  // tag of objects of this kind unless the file sets one
  std::vector<FieldSpec> fields;
  std::vector<ResetOperation> operations;
};

namespace LevelFormat {

inline constexpr int Version = 1;
inline constexpr int LevelCount = 108;
inline constexpr int SeasonCount = 12;
inline constexpr int SeasonLevels = 9;
// The lane runs along +z between these x bounds; the validator's clear-path rule uses them.
inline constexpr float LaneHalfWidth = 20.f;
// Bounds a file is held to, so that no file can exhaust the stack, the memory or the float
// range of the game building it: children nest at most MaxDepth levels below a list, a file
// builds at most MaxObjects objects counting every template copy, and every number (a
// coordinate, a field, a fog distance) lies within +-MaxMagnitude.
inline constexpr int MaxDepth = 32;
inline constexpr int MaxObjects = 20000;
inline constexpr double MaxMagnitude = 1e6;

enum class Mode { Loader, Validator };

// The names of SeasonCountry in value order.
const std::vector<std::string>& Countries();
const std::vector<KindSpec>& Kinds();
const KindSpec* FindKind(std::string_view name);

// Maps a resource path to its file below the content root: "Levels/lvl<N>" to
// "levels/lvl<N>.json", "Levels/season<N>" to "seasons/season<N>.json", anything else to
// path + ".json". Install it with Resources::SetResolver.
std::string ContentFile(const std::string& resourcePath);

// Parse a document; on any problem returns nothing and appends the problems to issues (in
// Loader mode each is also logged as a warning). file names the document in messages.
std::optional<LevelData> ParseLevel(const nlohmann::json& doc, const std::string& file, Mode mode,
                                    std::vector<LevelIssue>& issues);
std::optional<SeasonData> ParseSeason(const nlohmann::json& doc, const std::string& file,
                                      Mode mode, std::vector<LevelIssue>& issues);

// Checks a whole content folder: every level and season file present, valid JSON, valid as
// above, numbered as its name says, and playable (checkpoints, finish, reset hooks covering
// every checkpoint block and teammate, no full-width solid wall without a jump before it).
std::vector<LevelIssue> ValidateContent(const std::string& contentDir);

}  // namespace LevelFormat
