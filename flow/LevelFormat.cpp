// Sections: 1. issues and typed reads; 2. the kinds; 3. values; 4. object trees and
// references; 5. level and season documents; 6. resource paths.
// Content-folder checks (numbering, playability) live in ContentCheck.cpp.
#include "flow/LevelFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/QuotedText.h"

using nlohmann::json;

// ---- 1. issues and typed reads -----------------------------------------------------------

std::string LevelIssue::Line() const {
  // The names come from the file; the message quotes whatever outside text it holds itself.
  return Quoted(file) + ": " + (object.empty() ? "-" : Quoted(object)) + ": " +
         (field.empty() ? "-" : Quoted(field)) + ": " + message;
}

// Linear search over the entry's name and value pairs, first match wins. The parser stores a value
// for each field of the kind's table, defaults included, so on a parsed object the warning below
// means the caller asked for a name that is not in the table.
const FieldValue* LevelObject::Find(std::string_view field) const {
  for (const auto& [name, value] : values)
    if (name == field) return &value;
  Log::Warning("%s '%s' has no field %.*s", Quoted(kind).c_str(), Quoted(id).c_str(), int(field.size()),
               field.data());
  return nullptr;
}

namespace {
// The stored value when it holds a T, otherwise null. A null v passes through, so the typed
// getters below use one test for both a field that is absent and one of another type. Only the
// absent one has been logged, by Find.
template <class T>
const T* As(const FieldValue* v) {
  return v ? std::get_if<T>(v) : nullptr;
}
// Fallbacks for the getters that return references: they need an object that outlives the call.
const std::string kNoText;
const std::vector<std::string> kNoIds;
const std::vector<ResetBinding> kNoBindings;
}  // namespace

// Values are kept as double and narrowed here; 0 stands in for an absent field.
float LevelObject::Number(std::string_view field) const {
  const double* d = As<double>(Find(field));
  return d ? float(*d) : 0.f;
}
// Integers share the double alternative of the variant with plain numbers. Convert has let only
// whole numbers within the bounds through for Integer fields, so the cast loses nothing for them.
// Read through this getter, a Number field would be cut towards zero: 1.5 becomes 1.
int LevelObject::Integer(std::string_view field) const {
  const double* d = As<double>(Find(field));
  return d ? int(*d) : 0;
}
bool LevelObject::Flag(std::string_view field) const {
  const bool* b = As<bool>(Find(field));
  return b && *b;
}
// Returns a reference into this object's own values, not a copy. LevelBuilder keeps the address of
// the result until LinkTree runs (the targetPos of a TrapPush, for example), so the object must
// stay alive and its values unmoved until then.
const std::string& LevelObject::Text(std::string_view field) const {
  const std::string* s = As<std::string>(Find(field));
  return s ? *s : kNoText;
}
Vec3 LevelObject::Vector(std::string_view field) const {
  const Vec3* v = As<Vec3>(Find(field));
  return v ? *v : Vec3(0.f);
}
// Opaque white when the field is absent, where the other getters fall back to zero or empty.
Vec4 LevelObject::Color(std::string_view field) const {
  const Vec4* v = As<Vec4>(Find(field));
  return v ? *v : Vec4(1.f);
}
// By reference for the same reason as Text: the builder of ObjectBreak queues a pointer to this
// list and reads it after the tree is placed.
const std::vector<std::string>& LevelObject::Ids(std::string_view field) const {
  const auto* v = As<std::vector<std::string>>(Find(field));
  return v ? *v : kNoIds;
}
// The builder of ObjectReset queues a pointer to this list too, and binds from it once the tree is
// complete.
const std::vector<ResetBinding>& LevelObject::Bindings(std::string_view field) const {
  const auto* v = As<std::vector<ResetBinding>>(Find(field));
  return v ? *v : kNoBindings;
}

// ---- 2. the kinds ------------------------------------------------------------------------

namespace LevelFormat {

// The position in this list is what a season stores as its country: "finland" is 2. LevelBuilder
// casts that number to SeasonCountry, so the order here has to follow that enum, and a name
// inserted in the middle shifts the ones after it.
const std::vector<std::string>& Countries() {
  static const std::vector<std::string> names = {
      "us",      "canada",  "finland", "egypt", "belarus", "florida",
      "arizona", "iceland", "japan",   "germany", "austria", "norway"};
  return names;
}

namespace {

// A field the file must give. When it is missing the parser reports an issue and still stores the
// type's default, so the object keeps a full set of values.
FieldSpec Req(std::string name, FieldType type) { return {std::move(name), type, true}; }
// An optional number; def is stored when the file leaves the field out.
FieldSpec Num(std::string name, double def) {
  return {std::move(name), FieldType::Number, false, def};
}
// The default shares defaultNumber with the numeric fields: 1 for true, 0 for false. Default()
// turns it back into a bool.
FieldSpec Flag(std::string name, bool def = false) {
  return {std::move(name), FieldType::Bool, false, def ? 1.0 : 0.0};
}
// The first choice doubles as the default, so the order of the list matters: a MeshRenderer
// without "collider" gets "none".
FieldSpec Choice(std::string name, std::vector<std::string> choices, bool required) {
  FieldSpec f{std::move(name), FieldType::Choice, required};
  // Copied before the next line moves the list away; after the move front() would have nothing to
  // read.
  f.defaultText = choices.front();
  f.choices = std::move(choices);
  return f;
}
// Where the id is optional, as for TrapPush and ObjectMoving, an entry without one gets -1.
FieldSpec BreakId(bool required) {
  FieldSpec f{"break_id", FieldType::Integer, required, -1};
  return f;
}
FieldSpec Mesh() {
  return Choice("mesh", {"box", "sphere", "cylinder", "cone", "capsule", "plane"}, true);
}
FieldSpec Colour() { return Req("color", FieldType::Color); }

// The table that drives parsing. A row gives the kind's name, the tag its objects carry unless the
// file names another (empty means "Untagged"), its fields, and the reset operations a binding may
// call on it, with true for an operation that takes a bool. Builders in LevelBuilder.cpp look
// fields up by these same names, so renaming one here alone makes its getter warn and return the
// fallback. A kind added here also needs a row in kBuilders, or its objects parse and are then
// skipped.
std::vector<KindSpec> BuildKinds() {
  using F = FieldType;
  return {
      // Plain scene pieces.
      {"Transform", "", {}, {}},
      {"MeshRenderer", "", {Mesh(), Colour(), Choice("collider", {"none", "box", "sphere"}, false)}, {}},
      {"StaticCombine", "", {}, {}},
      {"ObjectInstance", "", {Req("templateObject", F::TemplateId), Flag("isEmpty")}, {}},
      // Runner-side level objects.
      {"CheckpointBlock", "",
       {Req("approachCenter", F::Vector), Req("approachSize", F::Vector), Req("lineCenter", F::Vector),
        Req("lineSize", F::Vector), Req("jumpsTransform", F::ChildId), Req("objCheckpoint", F::ChildId)},
       {{"RefreshBlocks"}, {"CheckpointStatus", true}}},
      {"ItemJump", "", {}, {}},
      {"JumpTrigger", "", {Num("jumpForce", 2), Num("radius", 3)}, {}},
      {"GameTeammate", "teammate", {}, {{"PrepareTeammate"}}},
      // Opponents.
      {"GameEnemy", "enm", {Choice("type", {"run", "stay", "checkpoint"}, true)}, {}},
      {"EnemyStatic", "enmStat",
       {Req("bodyTransform", F::ChildId), Num("timeStop", 2), Num("speed", 5)},
       {{"ResetEnemyStatic"}}},
      {"FinishPos", "", {}, {}},
      {"FinishCircle", "block", {Choice("type", {"mul", "coins"}, false), Num("radius", 6)}, {}},
      // Traps and breakables.
      {"TrapBall", "block",
       {Req("hitRadius", F::Number), Req("activationRadius", F::Number), BreakId(true), Colour()},
       {{"ResetTrapBall"}}},
      {"TrapPush", "block",
       {Req("targetPos", F::ObjectId), Num("pushForce", 64), Num("time_reload", 1.5),
        Num("start_delay", 0), Flag("randomValues"), BreakId(false), Mesh(), Colour()},
       {}},
      {"ObjectMoving", "block",
       {Req("trans_target", F::ObjectId), Flag("isMove"), Flag("isRot"), Flag("isRotX"), Flag("isRotY"),
        Num("speed", 1), Num("time_delay", 0), Num("timer_delay", 0), Flag("timeChanging"),
        Num("time_change_to", 0), Num("time_change_back", 0), BreakId(false), Mesh(), Colour()},
       {{"ResetTiming"}}},
      {"ObjectBreak", "block",
       {BreakId(true), Mesh(), Colour(), {"rends_additional", F::ObjectIds}},
       {{"RestoreObjectBreak"}}},
      // Pickups.
      {"ItemCoin", "", {}, {{"ResetCoin"}}},
      {"ItemKey", "", {}, {}},
      {"ShieldTrigger", "", {}, {{"ResetShield"}}},
      {"FlyTrigger", "", {Req("fly_time", F::Number), Req("fly_power", F::Number)}, {{"ResetFly"}}},
      // Props and utilities.
      {"BonusCube", "", {Colour()}, {}},
      {"BonusSphere", "", {Colour()}, {}},
      {"Tumbleweed", "", {}, {}},
      {"WaterSplash", "", {Colour()}, {}},
      {"ObjectHide", "", {}, {{"ObjectStatus", true}}},
      {"ChineseVisibility", "", {Req("shouldBeShown", F::Bool)}, {}},
      {"ObjectReset", "", {Req("objEvent", F::Bindings)}, {}},
      {"EventDecorationLogic", "", {}, {}},
      {"EventDecoration", "", {}, {}},
  };
}

}  // namespace

// Built on the first call and never changed afterwards, so the pointers FindKind hands out stay
// valid.
const std::vector<KindSpec>& Kinds() {
  static const std::vector<KindSpec> kinds = BuildKinds();
  return kinds;
}

// Null for an unknown name. Names are matched exactly, case included.
const KindSpec* FindKind(std::string_view name) {
  for (const auto& k : Kinds())
    if (k.name == name) return &k;
  return nullptr;
}

// ---- 3. values ---------------------------------------------------------------------------

namespace {

// The tags a file may write out. The default tags in the kinds table are assigned without being
// checked against this set, so a new one has to be added here as well before a file can name it.
const std::set<std::string, std::less<>> kTags = {"Untagged", "Player", "teammate", "enm",
                                                  "enmStat",  "block",  "push"};
const std::set<std::string, std::less<>> kLayers = {"Default", "Terrain"};
// Keys every object may carry besides its kind's fields.
const std::set<std::string, std::less<>> kCommonKeys = {
    "kind", "id", "position", "rotation", "scale", "tag", "layer", "active", "children"};

// A number within the bounds; NaN and the infinities are not.
bool InRange(const json& j) {
  // The type test comes first because get throws on a value that is not a number. The bound itself
  // is allowed, and a NaN fails because its comparison is false.
  return j.is_number() && std::abs(j.get<double>()) <= LevelFormat::MaxMagnitude;
}

// Components are written as they are read, so after a false return out may hold some of the new
// numbers. Callers report an issue in that case, which makes the whole document fail, or drop the
// local they passed in.
bool ReadVector(const json& j, Vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!InRange(j[size_t(i)])) return false;
    out[i] = float(j[size_t(i)].get<double>());
  }
  return true;
}

// Reads exactly two characters, so s must hold at least that many. ReadColor's length test sees to
// it.
int HexByte(std::string_view s) {
  int v = -1;
  auto [p, ec] = std::from_chars(s.data(), s.data() + 2, v, 16);
  // Both characters have to be used up: "1g" stops after the 1, leaves p one short and gives -1
  // instead of 1.
  return (ec == std::errc() && p == s.data() + 2) ? v : -1;
}

// Takes "#rrggbb" or "#rrggbbaa" and scales each byte to 0..1: "#ff8000" gives 1, 0.502, 0 and an
// alpha of 1.
bool ReadColor(const json& j, Vec4& out) {
  if (!j.is_string()) return false;
  const std::string& s = j.get_ref<const std::string&>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Sets the alpha for the short form, whose loop below stops after three bytes.
  out = Vec4(1.f);
  // Byte i starts at character 1 + 2i. For 7 characters i runs over 0..2, for 9 over 0..3, where
  // the last one is the alpha.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const int b = HexByte(std::string_view(s).substr(1 + i * 2, 2));
    if (b < 0) return false;
    out[int(i)] = float(b) / 255.f;
  }
  return true;
}

// A number out of range anywhere in the value, told apart from a value of the wrong type.
bool OutOfRange(const json& j) {
  if (j.is_number()) return !InRange(j);
  if (j.is_array())
    for (const auto& e : j)
      if (e.is_number() && !InRange(e)) return true;
  return false;
}

// The wording by type alone. Refusal puts the range message ahead of it when a number is too
// large.
const char* Expected(FieldType t) {
  switch (t) {
    case FieldType::Number: return "expected a number";
    case FieldType::Integer: return "expected an integer";
    case FieldType::Bool: return "expected true or false";
    case FieldType::Choice: return "expected one of its names";
    case FieldType::Vector: return "expected [x, y, z] numbers";
    case FieldType::Color: return "expected a colour \"#rrggbb\"";
    case FieldType::ChildId:
    case FieldType::ObjectId:
    case FieldType::TemplateId: return "expected an object id";
    case FieldType::ObjectIds: return "expected a list of object ids";
    case FieldType::Bindings: return "expected a list of [object id, operation(, bool)]";
  }
  return "bad value";
}

// Why a value of a field of type t is refused.
std::string Refusal(const json& j, FieldType t) {
  // Range goes first: [1, 2] is refused for its shape, while a three-number list with one number
  // beyond the bound has the right shape, and the shape message would mislead.
  if (OutOfRange(j)) return "out of range: numbers lie within +-" + std::to_string(int(LevelFormat::MaxMagnitude));
  return Expected(t);
}

// ---- 4. object trees and references ------------------------------------------------------

// Owners are named by id: the objects move into their lists after parsing.
struct Reference {
  std::string owner;
  std::string field;
  // Picks the rule in CheckReference: TemplateId looks among the templates, ChildId also demands
  // that the target lies below the owner.
  FieldType type;
  std::string target;
};

// Reads one document in steps that must keep their order: ParseList for templates and objects,
// then Resolve, then CheckBindings. Parsing only notes down references and bindings, since a
// target may come later in the file. Resolve and CheckBindings then test them against the finished
// lists, to which byId_ and copies_ hold pointers, so those lists must not grow or move in
// between. Problems are collected instead of stopping at the first one, so a single pass reports
// as many as it can.
class Parser {
 public:
  Parser(const std::string& file, LevelFormat::Mode mode, std::vector<LevelIssue>& issues)
      : file_(file), mode_(mode), issues_(issues), firstIssue_(issues.size()) {}

  // The issue list belongs to the caller and may already hold entries of other files, so only
  // those added since construction count.
  bool failed() const { return issues_.size() > firstIssue_; }

  // Records an issue in both modes; the Loader also logs it. One issue is enough for ParseLevel
  // and ParseSeason to return nothing.
  void Error(const std::string& object, const std::string& field, const std::string& message) {
    issues_.push_back({file_, object, field, message});
    if (mode_ == LevelFormat::Mode::Loader)
      Log::Warning("%s; treated as missing", issues_.back().Line().c_str());
  }

  // Parses a list of objects ("objects" or "templates") into out.
  void ParseList(const json& doc, const char* key, bool required, std::vector<LevelObject>& out) {
    // An absent optional list leaves out empty and is no issue; a list of the wrong type is one
    // either way.
    auto it = doc.find(key);
    if (it == doc.end()) {
      if (required) Error("-", key, "missing");
      return;
    }
    if (!it->is_array()) return Error("-", key, "expected a list of objects");
    ParseChildren(*it, std::string(key), 0, out);
  }

  // After every list is parsed: ids, references, what the file builds, bindings.
  void Resolve(const std::vector<LevelObject>& templates, const std::vector<LevelObject>& objects) {
    // All template ids are gathered before any reference is checked, so a template may name one
    // that follows it.
    for (const auto& t : templates) templateIds_.insert(t.id);
    // Templates are indexed along with the placed objects, so references between the parts of a
    // template resolve as well.
    Index(templates);
    Index(objects);
    for (const auto& r : refs_) CheckReference(r);
    // Every template needs its entry before counting starts, because counting one follows its
    // copies into the others.
    for (const auto& t : templates) copies_.emplace(t.id, Copies{&t});
    // Every template, used or not, so that one copying itself is reported either way.
    for (auto& [id, t] : copies_) Count(t);
    uint64_t built = 0;
    // The sum is capped at each step, so it can pass MaxObjects by one at most, which is all the
    // comparison below needs.
    for (const auto& o : objects) built = Capped(built + Built(o));
    if (built > uint64_t(LevelFormat::MaxObjects))
      Error("-", "objects",
            "builds more than " + std::to_string(LevelFormat::MaxObjects) + " objects with its template copies");
  }

 private:
  // depth: levels of children above the list.
  void ParseChildren(const json& list, const std::string& where, int depth, std::vector<LevelObject>& out) {
    // A dropped entry leaves no gap in out, so an object's index there may be lower than in the
    // file. The path handed to Parse uses the file's index.
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      LevelObject obj;
      if (Parse(list[i], where + "[" + std::to_string(i) + "]", depth, obj)) out.push_back(std::move(obj));
    }
  }

  // False when the object is dropped (unknown kind in Loader mode, or not an object).
  bool Parse(const json& j, const std::string& where, int depth, LevelObject& obj) {
    // Reads in a fixed order: the id first because later issues name the object by it, then the
    // kind because it decides the default tag and the fields, and the children last.
    if (!j.is_object()) {
      Error(where, "-", "expected an object");
      return false;
    }
    const auto idIt = j.find("id");
    if (idIt == j.end() || !idIt->is_string() || idIt->get_ref<const std::string&>().empty()) {
      Error(where, "id", "missing or not a text");
      // An entry without an id goes by its path, such as "objects[3]", so its other problems can
      // still be reported.
      obj.id = where;
    } else {
      obj.id = idIt->get<std::string>();
      // Ids are unique over templates, objects and their children alike, since one set serves both
      // lists.
      if (!ids_.insert(obj.id).second) Error(obj.id, "id", "used by another object");
    }
    const auto kindIt = j.find("kind");
    if (kindIt == j.end() || !kindIt->is_string()) {
      Error(obj.id, "kind", "missing or not a text");
      return false;
    }
    obj.kind = kindIt->get<std::string>();
    const KindSpec* kind = LevelFormat::FindKind(obj.kind);
    if (!kind) {
      // An unknown kind is an issue only for the Validator. The Loader drops the object with its
      // subtree, warns once per kind and lets the rest of the file load.
      if (mode_ == LevelFormat::Mode::Validator) {
        Error(obj.id, "kind", "unknown kind '" + Quoted(obj.kind) + "'");
      } else {
        if (skippedKinds_.insert(obj.kind).second)
          Log::Warning("%s: unknown object kind '%s' skipped", Quoted(file_).c_str(),
                       Quoted(obj.kind).c_str());
        // The dropped ids are remembered so that bindings naming them can be dropped too, not
        // reported as broken.
        MarkSkipped(j, obj.id, depth);
      }
      return false;
    }
    ReadPlacement(j, obj);
    ReadTagAndLayer(j, *kind, obj);
    // Goes by the kind's table, not by the file's keys, so values ends up with one entry per field
    // in table order.
    for (const FieldSpec& f : kind->fields) ReadField(j, f, obj);
    // The reverse check: a misspelt key would otherwise go unnoticed and its field would quietly
    // take the default.
    for (const auto& [key, value] : j.items())
      if (!kCommonKeys.count(key) && !HasField(*kind, key))
        Error(obj.id, key, "not a field of " + obj.kind);
    if (auto c = j.find("children"); c != j.end()) {
      // Also bounds the recursion. Top-level entries have depth 0, so with a limit of 2 an object
      // could have children and grandchildren, and a "children" list on a grandchild would be an
      // issue.
      if (!c->is_array()) Error(obj.id, "children", "expected a list of objects");
      else if (depth == LevelFormat::MaxDepth) DeeperThanAllowed(obj.id);
      else ParseChildren(*c, obj.id + ".children", depth + 1, obj.children);
    }
    return true;
  }

  static bool HasField(const KindSpec& kind, std::string_view key) {
    for (const auto& f : kind.fields)
      if (f.name == key) return true;
    return false;
  }

  // Walks the raw JSON because these objects never become LevelObjects. The depth limit holds here
  // as well, and its issue names the object whose kind was skipped.
  void MarkSkipped(const json& j, const std::string& id, int depth) {
    if (auto i = j.find("id"); i != j.end() && i->is_string()) skippedIds_.insert(i->get<std::string>());
    auto c = j.find("children");
    if (c == j.end() || !c->is_array()) return;
    if (depth == LevelFormat::MaxDepth) return DeeperThanAllowed(id);
    for (const auto& child : *c)
      if (child.is_object()) MarkSkipped(child, id, depth + 1);
  }

  void DeeperThanAllowed(const std::string& id) {
    Error(id, "children", "nested deeper than " + std::to_string(LevelFormat::MaxDepth) + " levels");
  }

  void ReadPlacement(const json& j, LevelObject& obj) {
    const std::pair<const char*, Vec3*> parts[] = {
        {"position", &obj.position}, {"rotation", &obj.rotation}, {"scale", &obj.scale}};
    // Pose parts have no default: all three must be present, even for an object at the origin with
    // scale 1.
    for (auto [key, out] : parts) {
      auto it = j.find(key);
      if (it == j.end()) Error(obj.id, key, "missing");
      else if (!ReadVector(*it, *out)) Error(obj.id, key, Refusal(*it, FieldType::Vector));
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (it->is_boolean()) obj.active = it->get<bool>();
      else Error(obj.id, "active", Expected(FieldType::Bool));
    }
  }

  void ReadTagAndLayer(const json& j, const KindSpec& kind, LevelObject& obj) {
    // Defaults come first; a tag or layer in the file replaces them only when it is one of the
    // known names.
    obj.tag = kind.tag.empty() ? "Untagged" : kind.tag;
    obj.layer = "Default";
    if (auto it = j.find("tag"); it != j.end()) {
      if (it->is_string() && kTags.count(it->get_ref<const std::string&>())) obj.tag = it->get<std::string>();
      else Error(obj.id, "tag", "expected one of the game's tags");
    }
    if (auto it = j.find("layer"); it != j.end()) {
      if (it->is_string() && kLayers.count(it->get_ref<const std::string&>())) obj.layer = it->get<std::string>();
      else Error(obj.id, "layer", "expected \"Default\" or \"Terrain\"");
    }
  }

  void ReadField(const json& j, const FieldSpec& f, LevelObject& obj) {
    auto it = j.find(f.name);
    if (it == j.end()) {
      if (f.required) Error(obj.id, f.name, "missing");
      // Stored for a required field too, so code that reads the object later never meets a gap.
      obj.values.emplace_back(f.name, Default(f));
      return;
    }
    std::optional<FieldValue> v = Convert(*it, f, obj);
    if (!v) {
      Error(obj.id, f.name, Refusal(*it, f.type));
      // The issue already fails the document; the default only keeps the object complete while the
      // remaining checks run.
      v = Default(f);
    }
    obj.values.emplace_back(f.name, std::move(*v));
  }

  // Gives the variant alternative that the typed getters expect for each type. Integer returns a
  // double like Number, and the types not listed, the choices and the single ids, share the
  // default text.
  static FieldValue Default(const FieldSpec& f) {
    switch (f.type) {
      case FieldType::Number:
      case FieldType::Integer: return f.defaultNumber;
      case FieldType::Bool: return f.defaultNumber != 0;
      case FieldType::Vector: return Vec3(f.defaultVector);
      case FieldType::Color: return f.defaultVector;
      case FieldType::ObjectIds: return std::vector<std::string>{};
      case FieldType::Bindings: return std::vector<ResetBinding>{};
      default: return f.defaultText;
    }
  }

  // Nothing when the value does not fit the field's type; ReadField turns that into an issue. Ids
  // are queued in refs_ on the way, under the object's id, so obj.id must be set by now.
  std::optional<FieldValue> Convert(const json& v, const FieldSpec& f, const LevelObject& obj) {
    switch (f.type) {
      case FieldType::Number:
        if (InRange(v)) return v.get<double>();
        return std::nullopt;
      case FieldType::Integer:
        // Goes by how the number is written: 2 is an integer to the JSON library, 2.0 is not and
        // is refused.
        if (v.is_number_integer() && InRange(v)) return v.get<double>();
        return std::nullopt;
      case FieldType::Bool:
        if (v.is_boolean()) return v.get<bool>();
        return std::nullopt;
      case FieldType::Choice:
        if (v.is_string())
          for (const auto& c : f.choices)
            if (c == v.get_ref<const std::string&>()) return c;
        return std::nullopt;
      case FieldType::Vector: {
        Vec3 out;
        if (ReadVector(v, out)) return out;
        return std::nullopt;
      }
      case FieldType::Color: {
        Vec4 out;
        if (ReadColor(v, out)) return out;
        return std::nullopt;
      }
      case FieldType::ChildId:
      case FieldType::ObjectId:
      case FieldType::TemplateId:
        if (!v.is_string()) return std::nullopt;
        // Whether the target exists cannot be told yet, as it may be parsed later.
        refs_.push_back({obj.id, f.name, f.type, v.get<std::string>()});
        return v.get<std::string>();
      case FieldType::ObjectIds: {
        if (!v.is_array()) return std::nullopt;
        std::vector<std::string> ids;
        for (const auto& e : v) {
          if (!e.is_string()) return std::nullopt;
          ids.push_back(e.get<std::string>());
          // Queued as single ObjectId references, so each id of the list is checked and reported
          // on its own.
          refs_.push_back({obj.id, f.name, FieldType::ObjectId, ids.back()});
        }
        return ids;
      }
      case FieldType::Bindings: return ConvertBindings(v, obj, f.name);
    }
    return std::nullopt;
  }

  // Accepts entries such as ["door", "ObjectStatus", true] or ["coin", "ResetCoin"]. One misshapen
  // entry refuses the whole list. Whether the target has the operation, and whether it wants the
  // bool, is left to CheckBinding.
  std::optional<FieldValue> ConvertBindings(const json& v, const LevelObject& obj, const std::string& field) {
    if (!v.is_array()) return std::nullopt;
    std::vector<ResetBinding> out;
    for (const auto& e : v) {
      const bool shaped = e.is_array() && (e.size() == 2 || e.size() == 3) && e[0].is_string() &&
                          e[1].is_string() && (e.size() == 2 || e[2].is_boolean());
      if (!shaped) return std::nullopt;
      ResetBinding b{e[0].get<std::string>(), e[1].get<std::string>(), std::nullopt};
      if (e.size() == 3) b.value = e[2].get<bool>();
      // The copy is queued before b is moved into out on the next line.
      bindings_.push_back({obj.id, field, b});
      out.push_back(std::move(b));
    }
    return out;
  }

  void Index(const std::vector<LevelObject>& list) {
    for (const auto& o : list) {
      // With a duplicated id the first object stays in the index; Parse has already reported the
      // second.
      byId_.emplace(o.id, &o);
      Index(o.children);
    }
  }

  // Searches all levels below root but not root itself, so an object cannot name itself as its
  // child.
  static bool IsBelow(const LevelObject& root, const std::string& id) {
    for (const auto& c : root.children)
      if (c.id == id || IsBelow(c, id)) return true;
    return false;
  }

  void CheckReference(const Reference& r) {
    const std::string& who = r.owner;
    if (r.type == FieldType::TemplateId) {
      if (!templateIds_.count(r.target)) Error(who, r.field, "no template '" + Quoted(r.target) + "'");
      return;
    }
    // A template's root is refused although it is in the index: it is only a pattern for copies
    // and does not stand in the tree.
    if (!byId_.count(r.target) || templateIds_.count(r.target)) {
      Error(who, r.field, "no object '" + Quoted(r.target) + "'");
    } else if (r.type == FieldType::ChildId && !IsBelow(*byId_.at(who), r.target)) {
      Error(who, r.field, "'" + Quoted(r.target) + "' is not below this object");
    }
  }

 public:
  // Bindings are checked last so that a binding can name any object of the file.
  void CheckBindings(std::vector<LevelObject>& objects) {
    // The check runs before the drop. It works on the queued copies and passes over skipped
    // targets itself, so the order does not change what is reported.
    for (const auto& [owner, field, b] : bindings_) CheckBinding(owner, field, b);
    if (!skippedIds_.empty()) DropSkippedBindings(objects);
  }

 private:
  void CheckBinding(const std::string& owner, const std::string& field, const ResetBinding& b) {
    // Filled only in Loader mode. For the Validator the set is empty, so a binding to an object of
    // unknown kind is reported below.
    if (skippedIds_.count(b.target)) return;
    auto it = byId_.find(b.target);
    if (it == byId_.end() || templateIds_.count(b.target))
      return Error(owner, field, "no object '" + Quoted(b.target) + "'");
    // Not null: Parse drops objects of unknown kinds, so what the index holds has a row in the
    // table.
    const KindSpec* kind = LevelFormat::FindKind(it->second->kind);
    for (const auto& op : kind->operations) {
      if (op.name != b.operation) continue;
      // The value must be there exactly when the operation takes one: "ObjectStatus" without a
      // bool is an issue, and so is "ResetCoin" with one.
      if (op.takesBool != b.value.has_value())
        Error(owner, field, b.operation + (op.takesBool ? " needs a bool" : " takes no value"));
      return;
    }
    Error(owner, field, it->second->kind + " has no reset operation '" + Quoted(b.operation) + "'");
  }

  // Loader mode: bindings to objects of skipped kinds go with them.
  void DropSkippedBindings(std::vector<LevelObject>& list) {
    for (auto& o : list) {
      for (auto& [name, value] : o.values)
        if (auto* bs = std::get_if<std::vector<ResetBinding>>(&value))
          std::erase_if(*bs, [&](const ResetBinding& b) { return skippedIds_.count(b.target) > 0; });
      DropSkippedBindings(o.children);
    }
  }

  // Every template copy is built in full: a template that copies itself would never finish,
  // and copies of copies multiply. Counts are capped just above the bound, so nothing overflows.
  struct Copies {
    // Points into the caller's template list, which stays put while the parser is used.
    const LevelObject* root;
    // Counting marks a template whose count is still under way further up the call chain; meeting
    // it again means it copies itself, directly or through others.
    enum { Uncounted, Counting, Counted } state = Uncounted;
    uint64_t built = 0;
  };

  // Stops at MaxObjects + 1, a value that already means too many, so sums and products of capped
  // counts stay small.
  static uint64_t Capped(uint64_t n) { return std::min(n, uint64_t(LevelFormat::MaxObjects) + 1); }

  // Objects at all levels below o, without o and without what template copies would add.
  static uint64_t Descendants(const LevelObject& o) {
    uint64_t n = 0;
    for (const auto& c : o.children) n = Capped(n + 1 + Descendants(c));
    return n;
  }

  // Objects o builds with its subtree, template copies included.
  uint64_t Built(const LevelObject& o) {
    // Starts at 1 for o itself. Example: an ObjectInstance with 3 markers below it and a template
    // of 5 objects gives 4 + 3 * 5 = 19; with isEmpty set it gives 4 + 1 * 5 = 9.
    uint64_t n = 1;
    for (const auto& c : o.children) n = Capped(n + Built(c));
    if (o.kind != "ObjectInstance") return n;
    // A copy under every marker below, or one under itself.
    const uint64_t markers = o.Flag("isEmpty") ? 1 : Descendants(o);
    return Capped(n + markers * Copy(o));
  }

  uint64_t Copy(const LevelObject& instance) {
    auto it = copies_.find(instance.Text("templateObject"));
    if (it == copies_.end()) return 0;  // reported as a reference to nothing
    Copies& t = it->second;
    // Returning 0 here breaks the cycle. The template still ends up Counted, so later copies of it
    // reuse the number and do not report the cycle again.
    if (t.state == Copies::Counting) {
      Error(instance.id, "templateObject", "template '" + Quoted(t.root->id) + "' copies itself");
      return 0;
    }
    return Count(t);
  }

  // Counts a template once and keeps the result, so many copies of one template cost a single
  // walk. The state must be Counting before Built is called, as Built may come back to this
  // template through Copy.
  uint64_t Count(Copies& t) {
    if (t.state == Copies::Uncounted) {
      t.state = Copies::Counting;
      t.built = Built(*t.root);
      t.state = Copies::Counted;
    }
    return t.built;
  }

  struct PendingBinding {
    std::string owner;
    std::string field;
    ResetBinding binding;
  };

  // The file name and the issue list are held by reference and must outlive the parser.
  const std::string& file_;
  LevelFormat::Mode mode_;
  std::vector<LevelIssue>& issues_;
  size_t firstIssue_;
  std::set<std::string> ids_, skippedKinds_, skippedIds_, templateIds_;
  std::map<std::string, const LevelObject*> byId_;
  // Count holds a reference to an entry while it recurses; nothing is inserted by then, and a
  // map's entries do not move.
  std::map<std::string, Copies, std::less<>> copies_;
  std::vector<Reference> refs_;
  std::vector<PendingBinding> bindings_;
};

// ---- 5. level and season documents -------------------------------------------------------

bool CheckHeader(const json& doc, const char* kind, Parser& p, const std::set<std::string>& keys) {
  // The only case that returns false, as no field can be looked up. Other header problems are
  // recorded and reading goes on, so the issues in the rest of the file show up in the same run.
  if (!doc.is_object()) {
    p.Error("-", "-", "expected a JSON object");
    return false;
  }
  auto v = doc.find("format");
  // The type is tested before get in each of these conditions, because get throws on a value of
  // another type.
  if (v == doc.end() || !v->is_number_integer() || v->get<int64_t>() != LevelFormat::Version)
    p.Error("-", "format", "expected " + std::to_string(LevelFormat::Version));
  auto k = doc.find("kind");
  if (k == doc.end() || !k->is_string() || k->get<std::string>() != kind)
    p.Error("-", "kind", std::string("expected \"") + kind + "\"");
  for (const auto& [key, value] : doc.items())
    if (!keys.count(key)) p.Error("-", key, std::string("not a field of ") + kind);
  return true;
}

bool ReadInt(const json& doc, const char* key, int lo, int hi, int& out, Parser& p) {
  auto it = doc.find(key);
  if (it == doc.end()) {
    p.Error("-", key, "missing");
    return false;
  }
  // Compared as 64-bit before the narrowing below, so a number too large for int is refused and
  // not wrapped into the range.
  if (!it->is_number_integer() || it->get<int64_t>() < lo || it->get<int64_t>() > hi) {
    p.Error("-", key, "expected an integer in " + std::to_string(lo) + ".." + std::to_string(hi));
    return false;
  }
  out = it->get<int>();
  return true;
}

// Adds to n and does not reset it, so the caller starts it at 0. Children count at any depth.
void CountKind(const std::vector<LevelObject>& list, const std::string& kind, int& n) {
  for (const auto& o : list) {
    if (o.kind == kind) ++n;
    CountKind(o.children, kind, n);
  }
}

// The look is read apart from the object fields because it has no KindSpec: its keys are listed
// here, and a new one goes into one of the two tables.
void ReadLook(const json& doc, SeasonLook& look, Parser& p) {
  auto it = doc.find("look");
  if (it == doc.end() || !it->is_object()) return p.Error("-", "look", "missing or not an object");
  const std::pair<const char*, Vec4*> colours[] = {
      {"sky", &look.sky},   {"horizon", &look.horizon}, {"fog", &look.fog},
      {"ground", &look.ground}, {"road", &look.road},   {"roadLines", &look.roadLines}};
  // The colour keys join this set in the loop below, ahead of the check for unknown keys at the
  // end.
  std::set<std::string> known = {"fogStart", "fogEnd"};
  for (auto [key, out] : colours) {
    known.insert(key);
    auto c = it->find(key);
    if (c == it->end()) p.Error("-", std::string("look.") + key, "missing");
    else if (!ReadColor(*c, *out)) p.Error("-", std::string("look.") + key, Expected(FieldType::Color));
  }
  const std::pair<const char*, float*> numbers[] = {{"fogStart", &look.fogStart}, {"fogEnd", &look.fogEnd}};
  for (auto [key, out] : numbers) {
    auto n = it->find(key);
    if (n == it->end() || !n->is_number()) p.Error("-", std::string("look.") + key, "missing or not a number");
    else if (!InRange(*n)) p.Error("-", std::string("look.") + key, Refusal(*n, FieldType::Number));
    else *out = float(n->get<double>());
  }
  // Equal ends are refused as well, so an accepted look has a fog range wider than zero.
  if (look.fogEnd <= look.fogStart) p.Error("-", "look.fogEnd", "must lie beyond fogStart");
  for (const auto& [key, value] : it->items())
    if (!known.count(key)) p.Error("-", "look." + key, "not a field of the look");
}

}  // namespace

std::optional<LevelData> ParseLevel(const json& doc, const std::string& file, Mode mode,
                                    std::vector<LevelIssue>& issues) {
  Parser p(file, mode, issues);
  if (!CheckHeader(doc, "LevelInfo", p,
                   {"format", "kind", "level", "season", "seasonLevel", "chase", "templates", "objects"}))
    return std::nullopt;
  LevelData level;
  ReadInt(doc, "level", 0, LevelCount - 1, level.level, p);
  ReadInt(doc, "season", 0, SeasonCount - 1, level.season, p);
  ReadInt(doc, "seasonLevel", 0, SeasonLevels - 1, level.seasonLevel, p);
  if (auto c = doc.find("chase"); c == doc.end() || !c->is_boolean()) p.Error("-", "chase", "missing or not a bool");
  else level.chase = c->get<bool>();
  p.ParseList(doc, "templates", false, level.templates);
  p.ParseList(doc, "objects", true, level.objects);
  p.Resolve(level.templates, level.objects);
  // Needs the index and the template ids that Resolve has just filled; called earlier, it would
  // find none of its targets.
  p.CheckBindings(level.objects);
  // The level flow needs a checkpoint to restart from and a finish to place the zone at.
  for (const char* kind : {"CheckpointBlock", "FinishPos"}) {
    int n = 0;
    // Only placed objects are counted: a checkpoint or finish that exists just inside a template
    // does not satisfy this.
    CountKind(level.objects, kind, n);
    if (n == 0) p.Error("-", "objects", std::string("no ") + kind);
  }
  // Asked only at the end, after the last check, so the caller gets the full list of issues along
  // with the empty result.
  if (p.failed()) return std::nullopt;
  return level;
}

std::optional<SeasonData> ParseSeason(const json& doc, const std::string& file, Mode mode,
                                      std::vector<LevelIssue>& issues) {
  Parser p(file, mode, issues);
  if (!CheckHeader(doc, "SeasonInfo", p, {"format", "kind", "season", "country", "look", "templates", "objects"}))
    return std::nullopt;
  SeasonData season;
  ReadInt(doc, "season", 0, SeasonCount - 1, season.season, p);
  auto c = doc.find("country");
  const auto& names = Countries();
  // A missing or non-text country ends up as names.end() too, so one test covers it and an unknown
  // name.
  auto known = c != doc.end() && c->is_string()
                   ? std::find(names.begin(), names.end(), c->get<std::string>())
                   : names.end();
  if (known == names.end()) p.Error("-", "country", "expected a SeasonCountry name");
  else season.country = int(known - names.begin());
  ReadLook(doc, season.look, p);
  p.ParseList(doc, "templates", false, season.templates);
  p.ParseList(doc, "objects", true, season.objects);
  p.Resolve(season.templates, season.objects);
  p.CheckBindings(season.objects);
  if (p.failed()) return std::nullopt;
  return season;
}

// ---- 6. resource paths -------------------------------------------------------------------

std::string ContentFile(const std::string& resourcePath) {
  // Maps a resource prefix to its content folder and keeps what follows: "Levels/lvl12" becomes
  // "levels/lvl12.json" and "Levels/season3" becomes "seasons/season3.json".
  static const std::pair<std::string_view, std::string_view> folders[] = {
      {"Levels/lvl", "levels/lvl"}, {"Levels/season", "seasons/season"}};
  for (auto [prefix, folder] : folders)
    if (resourcePath.starts_with(prefix))
      return std::string(folder) + resourcePath.substr(prefix.size()) + ".json";
  // Other paths keep their folders and only gain the extension.
  return resourcePath + ".json";
}

}  // namespace LevelFormat
