// The level format: a small hand-written level parses into the values the loader reads, and
// each kind of malformed input is reported naming the file, the object and the field.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "flow/LevelFormat.h"
#include "tests/content/IssueLines.h"

using nlohmann::json;

namespace {

// The smallest playable level: a block with two pads and a guard, a hook, a finish.
json MinimalLevel() {
  // The tests below lean on this layout. The five top-level objects stand in the order r0, mate0,
  // cp0, fly0, finish, and are read or erased by index, so a new object belongs at the end and
  // changes the expected count of 5. j0 leaves out jumpForce to show the default, while j1 sets
  // it. Ids are unique over the whole tree, since a repeated id is itself a fault.
  return json::parse(R"({
    "format": 1, "kind": "LevelInfo", "level": 3, "season": 0, "seasonLevel": 3, "chase": false,
    "objects": [
      {"kind": "ObjectReset", "id": "r0", "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
       "objEvent": [["cp0", "RefreshBlocks"], ["mate0", "PrepareTeammate"], ["cp0", "CheckpointStatus", true]]},
      {"kind": "GameTeammate", "id": "mate0", "position": [8, 0, 50], "rotation": [0, 180, 0], "scale": [1, 1, 1]},
      {"kind": "CheckpointBlock", "id": "cp0", "position": [0, 0, 300], "rotation": [0, 0, 0], "scale": [1, 1, 1],
       "approachCenter": [0, 3, -80], "approachSize": [44, 8, 4], "lineCenter": [0, 3, 0], "lineSize": [44, 8, 2],
       "jumpsTransform": "pads", "objCheckpoint": "marker",
       "children": [
         {"kind": "Transform", "id": "pads", "position": [0, 0, -45], "rotation": [0, 0, 0], "scale": [1, 1, 1],
          "children": [
            {"kind": "ItemJump", "id": "pad0", "position": [-5, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
             "children": [{"kind": "JumpTrigger", "id": "j0", "position": [0, 1, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]}]},
            {"kind": "ItemJump", "id": "pad1", "position": [5, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
             "children": [{"kind": "JumpTrigger", "id": "j1", "position": [0, 1, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1], "jumpForce": 2.5}]}
          ]},
         {"kind": "MeshRenderer", "id": "marker", "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [40, 0.1, 1],
          "mesh": "box", "color": "#ff8000"},
         {"kind": "GameEnemy", "id": "e0", "position": [3, 0, -20], "rotation": [0, 180, 0], "scale": [1, 1, 1], "type": "checkpoint"}
       ]},
      {"kind": "FlyTrigger", "id": "fly0", "position": [0, 1.5, 100], "rotation": [0, 0, 0], "scale": [1, 1, 1],
       "fly_time": 2.5, "fly_power": 0.3},
      {"kind": "FinishPos", "id": "finish", "position": [0, 0, 600], "rotation": [0, 0, 0], "scale": [1, 1, 1]}
    ]})");
}

// Objects of the fixture by id, for the mutations below.
json& Obj(json& doc, const std::string& id) {
  // The search calls itself for each children list, so the lambda needs a named std::function
  // captured by reference. It goes depth first and returns a pointer into doc itself, which lets a
  // caller's assignment change the level. A later push_back or erase on a list that holds the
  // object can leave that pointer dangling.
  std::function<json*(json&)> find = [&](json& list) -> json* {
    for (auto& o : list) {
      if (o["id"] == id) return &o;
      if (o.contains("children"))
        if (json* hit = find(o["children"])) return hit;
    }
    return nullptr;
  };
  // The id must exist under "objects", because the result is dereferenced unchecked. Objects under
  // "templates" are not searched.
  return *find(doc["objects"]);
}

// Holds the five fields that the fixture's objects all carry, at the origin with unit scale.
// Fields particular to a kind are added by the caller. The library reads the outer list of name
// and value pairs as an object and the inner number lists as arrays.
json Piece(const char* kind, const std::string& id) {
  return {{"kind", kind}, {"id", id}, {"position", {0, 0, 0}}, {"rotation", {0, 0, 0}}, {"scale", {1, 1, 1}}};
}

// A chain of objects of kind, each the only child of the one before; the outermost.
json Chain(const char* kind, int length) {
  // Starts as null, which marks the innermost object: it gets no "children" field at all.
  json outer;
  // Builds from the inside out, since each object takes a finished copy of the one below it. A
  // length of 40 makes n39 first and n0 last, so n0 is the outermost and n32 is the 33rd object on
  // the way down.
  for (int i = length - 1; i >= 0; --i) {
    json o = Piece(kind, "n" + std::to_string(i));
    if (!outer.is_null()) o["children"] = {outer};
    outer = o;
  }
  return outer;
}

// An ObjectInstance copying tmpl under each of its markers.
json Copies(const std::string& id, const std::string& tmpl, int markers) {
  json o = Piece("ObjectInstance", id);
  o["templateObject"] = tmpl;
  // Set explicitly so that zero markers still give an empty list instead of a missing field.
  o["children"] = json::array();
  for (int i = 0; i < markers; ++i) o["children"].push_back(Piece("Transform", id + "_m" + std::to_string(i)));
  return o;
}

}  // namespace

// Covers the path without faults in Validator mode: values given in the JSON, values filled in by
// the parser, and bindings with and without a bool.
TEST(LevelFormat, MinimalLevelParsesWithDefaultsFilled) {
  std::vector<LevelIssue> issues;
  const auto level = LevelFormat::ParseLevel(MinimalLevel(), "lvl3.json", LevelFormat::Mode::Validator, issues);
  // Must be an ASSERT, as the lines below dereference level. On failure it prints the findings
  // that caused the rejection.
  ASSERT_TRUE(level) << ::testing::PrintToString(Lines(issues));
  EXPECT_EQ(level->level, 3);
  ASSERT_EQ(level->objects.size(), 5u);
  const LevelObject& block = level->objects[2];
  EXPECT_EQ(block.Text("jumpsTransform"), "pads");
  EXPECT_EQ(block.Vector("approachCenter"), Vec3(0, 3, -80));
  const LevelObject& pads = block.children[0];
  EXPECT_FLOAT_EQ(pads.children[0].children[0].Number("jumpForce"), 2.f);  // default
  EXPECT_FLOAT_EQ(pads.children[1].children[0].Number("jumpForce"), 2.5f);
  // "#ff8000" splits into ff = 255, 80 = 128 and 00 = 0, each divided by 255. The text carries no
  // alpha, which comes out as 1.
  EXPECT_EQ(block.children[1].Color("color"), Vec4(1.f, 128.f / 255.f, 0.f, 1.f));
  EXPECT_EQ(block.children[2].Text("type"), "checkpoint");
  // The fixture contains no tag field, so the tags of e0 and mate0 are supplied by the parser.
  EXPECT_EQ(block.children[2].tag, "enm");
  EXPECT_EQ(level->objects[1].tag, "teammate");
  const auto& bindings = level->objects[0].Bindings("objEvent");
  ASSERT_EQ(bindings.size(), 3u);
  EXPECT_EQ(bindings[2].operation, "CheckpointStatus");
  EXPECT_EQ(bindings[2].value, std::optional<bool>(true));
  // A binding written with two entries has an empty value, which stays distinct from an explicit
  // false.
  EXPECT_FALSE(bindings[0].value.has_value());
}

// Each row breaks a fresh copy of the fixture in one way, then expects the parse to fail and one
// exact finding to be among those reported. A new kind of fault needs only a new row.
TEST(LevelFormat, EachFaultIsNamedByFileObjectAndField) {
  // what labels a failing row in the test output, mutate edits the document in place, and line is
  // the complete expected text, compared character for character.
  struct Case {
    const char* what;
    std::function<void(json&)> mutate;
    const char* line;
  };
  // Findings about the document as a whole show "-" where the object id would stand. The range
  // rows use numbers that JSON can hold but a float cannot: 1e300 and 1e39 both lie above the
  // float maximum of about 3.4e38, so they have to be caught before being narrowed.
  const Case cases[] = {
      {"wrong type: choice", [](json& d) { Obj(d, "e0")["type"] = 3; },
       "lvl3.json: e0: type: expected one of its names"},
      {"wrong type: vector", [](json& d) { Obj(d, "mate0")["position"] = "ahead"; },
       "lvl3.json: mate0: position: expected [x, y, z] numbers"},
      {"wrong type: number", [](json& d) { Obj(d, "j1")["jumpForce"] = "high"; },
       "lvl3.json: j1: jumpForce: expected a number"},
      {"wrong type: colour", [](json& d) { Obj(d, "marker")["color"] = "#12345"; },
       "lvl3.json: marker: color: expected a colour \"#rrggbb\""},
      {"missing placement", [](json& d) { Obj(d, "mate0").erase("rotation"); },
       "lvl3.json: mate0: rotation: missing"},
      {"missing editor value", [](json& d) { Obj(d, "fly0").erase("fly_time"); },
       "lvl3.json: fly0: fly_time: missing"},
      {"unknown kind", [](json& d) { Obj(d, "fly0")["kind"] = "Sprinkler"; },
       "lvl3.json: fly0: kind: unknown kind 'Sprinkler'"},
      {"field of another kind", [](json& d) { Obj(d, "mate0")["jumpForce"] = 2; },
       "lvl3.json: mate0: jumpForce: not a field of GameTeammate"},
      {"duplicate id", [](json& d) { Obj(d, "fly0")["id"] = "mate0"; },
       "lvl3.json: mate0: id: used by another object"},
      {"reference outside the object", [](json& d) { Obj(d, "cp0")["objCheckpoint"] = "fly0"; },
       "lvl3.json: cp0: objCheckpoint: 'fly0' is not below this object"},
      {"reference to nothing", [](json& d) { Obj(d, "cp0")["jumpsTransform"] = "nowhere"; },
       "lvl3.json: cp0: jumpsTransform: no object 'nowhere'"},
      {"binding to nothing", [](json& d) { Obj(d, "r0")["objEvent"].push_back({"ghost", "ResetCoin"}); },
       "lvl3.json: r0: objEvent: no object 'ghost'"},
      {"binding an operation the kind lacks", [](json& d) { Obj(d, "r0")["objEvent"].push_back({"fly0", "ResetCoin"}); },
       "lvl3.json: r0: objEvent: FlyTrigger has no reset operation 'ResetCoin'"},
      {"binding without its bool", [](json& d) { Obj(d, "r0")["objEvent"].push_back({"cp0", "CheckpointStatus"}); },
       "lvl3.json: r0: objEvent: CheckpointStatus needs a bool"},
      {"binding of the wrong shape", [](json& d) { Obj(d, "r0")["objEvent"].push_back("cp0"); },
       "lvl3.json: r0: objEvent: expected a list of [object id, operation(, bool)]"},
      {"no finish", [](json& d) { d["objects"].erase(4); }, "lvl3.json: -: objects: no FinishPos"},
      {"wrong format", [](json& d) { d["format"] = 2; }, "lvl3.json: -: format: expected 1"},
      {"season out of range", [](json& d) { d["season"] = 12; }, "lvl3.json: -: season: expected an integer in 0..11"},
      {"coordinate out of range", [](json& d) { Obj(d, "fly0")["position"] = {0, 1e300, 0}; },
       "lvl3.json: fly0: position: out of range: numbers lie within +-1000000"},
      {"number out of float range", [](json& d) { Obj(d, "j1")["jumpForce"] = 1e39; },
       "lvl3.json: j1: jumpForce: out of range: numbers lie within +-1000000"},
      {"integer out of int range",
       [](json& d) {
         json o = Piece("ObjectBreak", "b0");
         // The constant is a long long because shifting a plain int by 40 bits would be undefined.
         // The result, 1099511627776, fits neither a 32-bit int nor the limit of 1000000.
         o["break_id"] = 1LL << 40;
         o["mesh"] = "box";
         o["color"] = "#ffffff";
         d["objects"].push_back(o);
       },
       "lvl3.json: b0: break_id: out of range: numbers lie within +-1000000"},
      {"children nested too deep", [](json& d) { d["objects"].push_back(Chain("Transform", 40)); },
       "lvl3.json: n32: children: nested deeper than 32 levels"},
      {"template copying itself",
       [](json& d) {
         // Template t holds an instance that copies t, so expanding it would never end. Nothing
         // under "objects" uses t, which means the loop must be found by looking at the templates
         // themselves.
         json t = Piece("Transform", "t");
         t["children"] = {Copies("again", "t", 1)};
         d["templates"] = {t};
       },
       "lvl3.json: again: templateObject: template 't' copies itself"},
      {"copies of copies past the bound",
       [](json& d) {
         // Only 93 objects are written here: 21 in leaf, 21 in row and 51 in field. Expanded, one
         // copy of row is itself, its 20 markers and 20 copies of leaf, so 1 + 20 + 20 x 21 = 441,
         // and 50 of those make 22050. The bound of 20000 therefore has to count copies through
         // every level of templates, not the objects in the JSON.
         json leaf = Piece("Transform", "leaf");
         leaf["children"] = json::array();
         for (int i = 0; i < 20; ++i) leaf["children"].push_back(Piece("Transform", "l" + std::to_string(i)));
         d["templates"] = {leaf, Copies("row", "leaf", 20)};
         d["objects"].push_back(Copies("field", "row", 50));  // 50 x (21 + 20 x 21) objects
       },
       "lvl3.json: -: objects: builds more than 20000 objects with its template copies"},
      {"control characters in a kind", [](json& d) { Obj(d, "fly0")["kind"] = "Sprink\nler\x1b"; },
       "lvl3.json: fly0: kind: unknown kind 'Sprink\\nler\\x1b'"},
      {"control characters in a key", [](json& d) { Obj(d, "mate0")["a\nb"] = 1; },
       "lvl3.json: mate0: a\\nb: not a field of GameTeammate"},
  };
  for (const Case& c : cases) {
    // A new document for each row keeps one mutation from leaking into the next.
    json doc = MinimalLevel();
    c.mutate(doc);
    std::vector<LevelIssue> issues;
    EXPECT_FALSE(LevelFormat::ParseLevel(doc, "lvl3.json", LevelFormat::Mode::Validator, issues)) << c.what;
    const auto lines = Lines(issues);
    // Looks for the line anywhere in the list, because one mutation may lead to further findings.
    // Their number and order are left open.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end())
        << c.what << ": got " << ::testing::PrintToString(lines);
  }
}

// In Loader mode an unknown kind is no fault: the object goes with everything below it, bindings
// into it go too, and the level still loads. Two such objects of the same kind show that the
// warning is given per kind and not per object.
TEST(LevelFormat, LoaderSkipsUnknownKindsWithOneWarningEach) {
  json doc = MinimalLevel();
  // The child is a copy of fly0, a kind the parser knows. It must vanish all the same, because its
  // parent is skipped.
  json sprinkler = {{"kind", "Sprinkler"}, {"id", "s0"}, {"position", {0, 0, 10}}, {"rotation", {0, 0, 0}},
                    {"scale", {1, 1, 1}}, {"children", json::array({Obj(doc, "fly0")})}};
  // The copy still has the id fly0, which would clash with the original. For the same reason the
  // second sprinkler gets new ids for itself and its child.
  sprinkler["children"][0]["id"] = "inner";
  json second = sprinkler;
  second["id"] = "s1";
  second["children"][0]["id"] = "inner2";
  doc["objects"].push_back(sprinkler);
  doc["objects"].push_back(second);
  // Looked up only after the two push_back calls, which may move the elements of "objects". This
  // is the fourth binding of r0, and it points at an object that will be dropped.
  Obj(doc, "r0")["objEvent"].push_back({"inner", "ResetFly"});
  Log::StartCapture();
  Log::SetQuiet(true);
  std::vector<LevelIssue> issues;
  const auto level = LevelFormat::ParseLevel(doc, "lvl3.json", LevelFormat::Mode::Loader, issues);
  // Logging is restored before the ASSERT, which leaves the function on failure and would
  // otherwise keep the log quiet for the tests that follow. The captured lines can still be read
  // after the capture has stopped.
  Log::SetQuiet(false);
  Log::StopCapture();
  ASSERT_TRUE(level) << ::testing::PrintToString(Lines(issues));
  // Seven top-level objects went in, and the two sprinklers are gone.
  EXPECT_EQ(level->objects.size(), 5u);  // both subtrees dropped
  EXPECT_EQ(level->objects[0].Bindings("objEvent").size(), 3u);  // the binding into them too
  int warnings = 0;
  for (const auto& line : Log::Captured())
    if (line.find("unknown object kind 'Sprinkler' skipped") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

// Real faults still reject the whole level in Loader mode. Each is logged as the usual finding
// followed by "; treated as missing", and the caller gets no level.
TEST(LevelFormat, LoaderLogsEveryFaultAndTreatsTheFileAsMissing) {
  // The second row is rejected for its depth alone, since an unknown kind by itself would only be
  // skipped. The finding names n0, the top of the skipped chain, whereas a chain of a known kind
  // is reported at n32, where the limit is passed.
  const std::pair<std::function<void(json&)>, const char*> cases[] = {
      {[](json& d) { Obj(d, "e0")["type"] = "sprint"; },
       "levels/lvl3.json: e0: type: expected one of its names; treated as missing"},
      // A skipped kind's subtree is walked for its ids, within the same depth bound.
      {[](json& d) { d["objects"].push_back(Chain("Sprinkler", 40)); },
       "levels/lvl3.json: n0: children: nested deeper than 32 levels; treated as missing"},
  };
  for (const auto& [mutate, line] : cases) {
    json doc = MinimalLevel();
    mutate(doc);
    Log::StartCapture();
    Log::SetQuiet(true);
    std::vector<LevelIssue> issues;
    const auto level = LevelFormat::ParseLevel(doc, "levels/lvl3.json", LevelFormat::Mode::Loader, issues);
    Log::SetQuiet(false);
    Log::StopCapture();
    EXPECT_FALSE(level) << line;
    EXPECT_TRUE(Log::CapturedContains(line)) << line;
  }
}

// Both calls append to the same list of issues, so the findings for a.json come before those for
// b.json.
TEST(LevelFormat, NonObjectDocumentsAndSeasonsAreRejected) {
  std::vector<LevelIssue> issues;
  EXPECT_FALSE(LevelFormat::ParseLevel(json::array(), "a.json", LevelFormat::Mode::Validator, issues));
  // An empty object has the right type but lacks its fields. Two of them are looked for below, so
  // parsing must go on after the first missing one.
  EXPECT_FALSE(LevelFormat::ParseSeason(json::object(), "b.json", LevelFormat::Mode::Validator, issues));
  const auto lines = Lines(issues);
  // With no object or field to name, both places show "-".
  EXPECT_EQ(lines.front(), "a.json: -: -: expected a JSON object");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "b.json: -: country: expected a SeasonCountry name"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "b.json: -: look: missing or not an object"), lines.end());
}

// The folder comes from the name and not just from the path: "Levels/season11" moves to seasons/,
// while "Levels/lvl107" stays under levels/ in lower case. A path outside Levels only gains its
// extension.
TEST(LevelFormat, ResourcePathsMapToContentFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"Levels/lvl0", "levels/lvl0.json"},
      {"Levels/lvl107", "levels/lvl107.json"},
      {"Levels/season11", "seasons/season11.json"},
      {"i18n/en", "i18n/en.json"},
  };
  for (auto [path, file] : cases) EXPECT_EQ(LevelFormat::ContentFile(path), file) << path;
}
