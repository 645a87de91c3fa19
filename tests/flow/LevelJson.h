// Small level documents written in a test, and their build through the game's loader path.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/World.h"
#include "flow/LevelBuilder.h"
#include "flow/LevelFormat.h"

namespace leveljson {

using nlohmann::json;

inline json Obj(const char* kind, const std::string& id, std::vector<float> pos,
                json extra = json::object()) {
  json o = {{"kind", kind}, {"id", id}, {"position", pos}, {"rotation", {0, 0, 0}}, {"scale", {1, 1, 1}}};
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

inline json Level(json objects, json templates = json::array()) {
  return {{"format", 1},    {"kind", "LevelInfo"},    {"level", 0},        {"season", 0}, {"seasonLevel", 0},
          {"chase", false}, {"templates", templates}, {"objects", objects}};
}

// A checkpoint block at z with the generated levels' zones, a row of `pads` jump pads 45 before
// it (each with its jump zone), its marker, and `guards` defenders of the checkpoint kind 20
// before it. Ids start with id.
inline json Checkpoint(const std::string& id, float z, int pads, int guards) {
  json b = Obj("CheckpointBlock", id, {0, 0, z},
               {{"approachCenter", {0, 3, -80}},
                {"approachSize", {44, 8, 4}},
                {"lineCenter", {0, 3, 0}},
                {"lineSize", {44, 8, 2}},
                {"jumpsTransform", id + "_pads"},
                {"objCheckpoint", id + "_marker"}});
  json row = Obj("Transform", id + "_pads", {0, 0, -45});
  row["children"] = json::array();
  for (int k = 0; k < pads; ++k) {
    json pad = Obj("ItemJump", id + "_pad" + std::to_string(k), {-15.f + 10.f * float(k), 0, 0});
    pad["children"] = {Obj("JumpTrigger", id + "_jump" + std::to_string(k), {0, 1, 0}, {{"jumpForce", 2}, {"radius", 3}})};
    row["children"].push_back(pad);
  }
  b["children"] = {row,
                   Obj("MeshRenderer", id + "_marker", {0, 4, 0}, {{"mesh", "box"}, {"color", "#ffffff"}})};
  for (int k = 0; k < guards; ++k)
    b["children"].push_back(Obj("GameEnemy", id + "_guard" + std::to_string(k), {k % 2 ? 7.f : -8.f, 0, -20},
                                {{"type", "checkpoint"}}));
  return b;
}

// One binding of a reset hook: [id, operation] or [id, operation, value].
inline json Bind(const std::string& id, const char* operation) { return json::array({id, operation}); }
inline json Bind(const std::string& id, const char* operation, bool value) {
  return json::array({id, operation, value});
}
// A reset hook at z running the bindings.
inline json Hook(const std::string& id, float z, const std::vector<json>& bindings) {
  return Obj("ObjectReset", id, {0, 0, z}, {{"objEvent", json(bindings)}});
}

// Parsed as the loader does and built into w; nullptr (with the first problem) when invalid.
inline GameObject* Build(World& w, const json& doc, const char* resource = "Levels/test") {
  std::vector<LevelIssue> issues;
  const auto data = LevelFormat::ParseLevel(doc, "test.json", LevelFormat::Mode::Loader, issues);
  EXPECT_TRUE(data) << (issues.empty() ? "" : issues[0].Line());
  return data ? LevelBuilder::BuildLevel(w, *data, resource, nullptr) : nullptr;
}

// A short lane of `objects` ending in a checkpoint block at 500 and the finish at 690, built into
// w as one group; nullptr when invalid.
inline GameObject* BuildLane(World& w, json objects) {
  objects.push_back(Checkpoint("cp", 500.f, 0, 0));
  objects.push_back(Obj("FinishPos", "finish", {0, 0, 690}));
  w.BeginBuild();
  GameObject* root = Build(w, Level(std::move(objects)));
  w.EndBuild();
  EXPECT_NE(root, nullptr);
  return root;
}

}  // namespace leveljson
