/*
 * Turns a seed and a season number into one JSON document describing the roadside scenery of that
 * season's country. Build is the single entry point: it copies the colours, makes one template per
 * shape, works out how far the scenery must reach, then lets Terrain and Shapes add children to
 * one combined object. Templates hold the geometry once, and Shapes refers to them by id, so both
 * must build ids from the same Name string. All randomness comes from the one rng_, so adding,
 * removing or reordering draws changes everything placed after them.
 */
#include "SeasonGenerator.h"

#include <algorithm>
#include <map>

#include "LevelGenerator.h"
#include "flow/LevelFormat.h"

using ContentJson::AddChild;
using ContentJson::Model;
using ContentJson::Num;
using ContentJson::Object;
using Json = ContentJson::Json;

namespace {

// These strings become part of template, instance and copy ids. A new Scenery value without a case
// here would share the tree's ids, and without one in Template it would get no parts.
const char* Name(Scenery s) {
  switch (s) {
    case Scenery::Tree: return "tree";
    case Scenery::Pine: return "pine";
    case Scenery::Birch: return "birch";
    case Scenery::Palm: return "palm";
    case Scenery::Cactus: return "cactus";
    case Scenery::Pyramid: return "pyramid";
    case Scenery::Mesa: return "mesa";
    case Scenery::Mountain: return "mountain";
    case Scenery::House: return "house";
    case Scenery::Tower: return "tower";
    case Scenery::Pagoda: return "pagoda";
    case Scenery::Cherry: return "cherry";
  }
  return "tree";
}

// Big shapes stand far out; the others line the near band.
bool IsBig(Scenery s) {
  return s == Scenery::Pyramid || s == Scenery::Mesa || s == Scenery::Mountain || s == Scenery::Tower;
}

}  // namespace

// The unsigned arithmetic wraps modulo 2^64, which is well defined. Seed 0 with season 1 starts
// from 104736. look_ is a reference, so what LookOf returns must outlive the generator.
SeasonGenerator::SeasonGenerator(uint64_t seed, int season)
    : rng_(seed * 0xD1B54A32D192ED03ull + uint64_t(season) * 104729u + 7u),
      season_(season),
      look_(LookOf(season)) {}

// Leaves out trunk, foliage, stone and the like, because Template and Terrain write those colours
// straight into the models.
Json SeasonGenerator::Look() const {
  Json look;
  look["sky"] = look_.sky;
  look["horizon"] = look_.horizon;
  look["fog"] = look_.fog;
  look["fogStart"] = look_.fogStart;
  look["fogEnd"] = look_.fogEnd;
  look["ground"] = look_.ground;
  look["road"] = look_.road;
  look["roadLines"] = look_.roadLines;
  return look;
}

// Terrain draws from rng_ before Shapes, so their order is part of the result. A second call on
// the same generator carries on from the advanced rng_ instead of repeating the first document.
Json SeasonGenerator::Build() {
  Json doc;
  doc["format"] = LevelFormat::Version;
  doc["kind"] = "SeasonInfo";
  doc["season"] = season_;
  doc["country"] = look_.country;
  doc["look"] = Look();
  Json& templates = doc["templates"] = Json::array();
  for (Scenery s : look_.scenery) templates.push_back(Template(s));
  float zEnd = 0.f;
  // Level numbers run on across seasons: with nine levels per season, season 2 measures levels 18
  // to 26.
  for (int l = 0; l < LevelFormat::SeasonLevels; ++l)
    zEnd = std::max(zEnd, LevelGenerator::Length(season_ * LevelFormat::SeasonLevels + l));
  zEnd += 300.f;
  Json scenery = Object("StaticCombine", "scenery", Vec3(0.f));
  Terrain(scenery, zEnd);
  Shapes(scenery, zEnd);
  doc["objects"] = Json::array({std::move(scenery)});
  return doc;
}

// Parts are placed around a root at the origin with their feet at about y 0, so a copy scaled by
// its marker still stands on the ground.
Json SeasonGenerator::Template(Scenery shape) {
  const std::string id = std::string("tpl_") + Name(shape);
  Json t = Object("Transform", id, Vec3(0.f));
  auto part = [&](const char* name, const char* mesh, const std::string& color, Vec3 pos, Vec3 scale,
                  Vec3 rot = Vec3(0.f)) { AddChild(t, Model(id + "_" + name, mesh, color, pos, scale, rot)); };
  const auto& L = look_;
  switch (shape) {
    case Scenery::Tree:
      part("trunk", "cylinder", L.trunk, {0, 2, 0}, {1, 4, 1});
      part("crown", "sphere", L.foliage, {0, 6, 0}, {5, 5, 5});
      break;
    case Scenery::Pine:
      part("trunk", "cylinder", L.trunk, {0, 1.5f, 0}, {0.8f, 3, 0.8f});
      part("low", "cone", L.foliage, {0, 6, 0}, {5, 8, 5});
      part("top", "cone", L.foliage, {0, 9.5f, 0}, {3.5f, 5, 3.5f});
      break;
    case Scenery::Birch:
      part("trunk", "cylinder", "#f2f2ea", {0, 3.5f, 0}, {0.7f, 7, 0.7f});
      part("crown", "sphere", L.foliage, {0, 8, 0}, {4, 5, 4});
      break;
    case Scenery::Palm:
      part("trunk", "cylinder", L.trunk, {0, 4, 0}, {0.8f, 8, 0.8f}, {0, 0, 6});
      part("leaf0", "box", L.foliage, {0.4f, 8.2f, 0}, {8, 0.3f, 1.5f}, {0, 45, 0});
      part("leaf1", "box", L.foliage, {0.4f, 8.2f, 0}, {8, 0.3f, 1.5f}, {0, -45, 0});
      break;
    case Scenery::Cactus:
      part("stem", "capsule", L.foliage, {0, 3, 0}, {1.6f, 6, 1.6f});
      part("arm0", "capsule", L.foliage, {1.3f, 3.5f, 0}, {0.9f, 2.5f, 0.9f});
      part("arm1", "capsule", L.foliage, {-1.2f, 4.2f, 0}, {0.9f, 2.2f, 0.9f});
      break;
    case Scenery::Pyramid:
      part("body", "cone", L.stone, {0, 10, 0}, {30, 20, 30}, {0, 45, 0});
      break;
    case Scenery::Mesa:
      part("body", "box", L.stone, {0, 6, 0}, {30, 12, 18});
      part("cap", "box", L.roof, {0, 12.5f, 0}, {26, 1, 15});
      break;
    case Scenery::Mountain:
      part("body", "cone", L.stone, {0, 25, 0}, {70, 50, 70});
      // With unit meshes centred on their origin, both cones peak at y 50. At the snow's lower
      // edge, y 34, the body is 22.4 wide and the snow 26, so the cap covers the rock.
      part("snow", "cone", "#ffffff", {0, 42, 0}, {26, 16, 26});
      break;
    case Scenery::House:
      part("walls", "box", L.stone, {0, 3, 0}, {8, 6, 8});
      part("roof", "cone", L.roof, {0, 8, 0}, {10, 4, 10}, {0, 45, 0});
      break;
    case Scenery::Tower:
      part("body", "box", L.stone, {0, 15, 0}, {10, 30, 10});
      part("top", "box", L.roof, {0, 31, 0}, {11, 2, 11});
      break;
    case Scenery::Pagoda:
      part("base", "box", L.stone, {0, 2, 0}, {8, 4, 8});
      part("roof0", "box", L.roof, {0, 4.5f, 0}, {11, 1, 11});
      part("upper", "box", L.stone, {0, 6.5f, 0}, {6, 3, 6});
      part("roof1", "box", L.roof, {0, 8.5f, 0}, {9, 1, 9});
      part("spire", "cone", L.roof, {0, 10.5f, 0}, {3, 3, 3});
      break;
    case Scenery::Cherry:
      part("trunk", "cylinder", L.trunk, {0, 2, 0}, {1, 4, 1});
      part("crown", "sphere", L.foliage, {0, 6, 0}, {6, 4.5f, 6});
      break;
  }
  return t;
}

// Ground either side of the lane (terrain, so shadows and falls find it), low stands along
// the touchlines, and a few ponds out in the country.
void SeasonGenerator::Terrain(Json& scenery, float zEnd) {
  const float zStart = -250.f, len = zEnd - zStart, width = 260.f;
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "left" : "right";
    // The inner edge lies at Lane + 2 whatever the width. The top sits at -0.05, just under the
    // ponds at y 0.
    Json g = Model("field_" + s, "box", look_.ground, {float(side) * (Lane + 2.f + width / 2), -0.55f, zStart + len / 2},
                   {width, 1.f, len}, Vec3(0.f), "box");
    g["layer"] = "Terrain";
    AddChild(scenery, std::move(g));
    int k = 0;
    // Each stand is 110 long in a step of 120, leaving gaps of 10: -100 to 10, then 20 to 130.
    // Only the start is tested, so the last one may run past zEnd.
    for (float z = -100.f; z < zEnd; z += 120.f)
      AddChild(scenery, Model("stand_" + s + std::to_string(k++), "box", look_.accent,
                              {float(side) * (Lane + 5.f), 1.f, z + 55.f}, {2.f, 2.f, 110.f}));
  }
  for (int k = 0; k < 3; ++k) {
    const float side = k % 2 == 0 ? 1.f : -1.f;
    AddChild(scenery, Model("pond" + std::to_string(k), "plane", look_.water,
                            {side * rng_.Range(70.f, 140.f), 0.f, rng_.Range(0.f, zEnd)},
                            {rng_.Range(30.f, 60.f), 1.f, rng_.Range(40.f, 90.f)}));
  }
}

// One ObjectInstance per shape; its markers are where the copies stand.
void SeasonGenerator::Shapes(Json& scenery, float zEnd) {
  std::vector<Scenery> near, far;
  for (Scenery s : look_.scenery) (IsBig(s) ? far : near).push_back(s);
  if (near.empty()) near.push_back(Scenery::Tree);
  std::map<Scenery, Json> instances;
  // Creates a shape's instance on its first copy. Copies are numbered by the children already
  // there, giving pine0, pine1 and so on, so ids stay unique within a shape.
  auto marker = [&](Scenery s, Vec3 pos, float scale) {
    auto [it, fresh] = instances.try_emplace(s);
    if (fresh) {
      it->second = Object("ObjectInstance", std::string("inst_") + Name(s), Vec3(0.f));
      it->second["templateObject"] = std::string("tpl_") + Name(s);
      it->second["children"] = Json::array();
    }
    const std::string id = std::string(Name(s)) + std::to_string(it->second["children"].size());
    AddChild(it->second, Object("Transform", id, pos, {0.f, rng_.Range(0.f, 360.f), 0.f}, Vec3(scale)));
  };
  // The list must not be empty, since front() needs an element. The second draw can land on the
  // first shape again, adding to its share.
  auto pick = [&](const std::vector<Scenery>& from) {
    // The first shape of a country is the most common.
    return rng_.Value() < 0.6f ? from.front() : from[size_t(rng_.Range(0, int(from.size())))];
  };
  // Rows are at least 14 apart and each copy shifts by up to 5, so neighbours on one side keep at
  // least 4 between them along z.
  for (float z = -200.f; z < zEnd; z += rng_.Range(14.f, 26.f))
    for (int side = -1; side <= 1; side += 2)
      if (rng_.Value() < 0.8f)
        marker(pick(near), {float(side) * rng_.Range(Lane + 10.f, Lane + 45.f), 0.f, z + rng_.Range(-5.f, 5.f)},
               rng_.Range(0.8f, 1.4f));
  // Big shapes fill both sides of every row and continue 200 beyond zEnd, so the view past the end
  // is not bare.
  if (!far.empty())
    for (float z = -150.f; z < zEnd + 200.f; z += rng_.Range(70.f, 120.f))
      for (int side = -1; side <= 1; side += 2)
        marker(pick(far), {float(side) * rng_.Range(90.f, 200.f), 0.f, z}, rng_.Range(0.8f, 1.5f));
  // Follows the country's own list rather than the map's key order, and skips shapes that were
  // never picked.
  for (Scenery s : look_.scenery)
    if (auto it = instances.find(s); it != instances.end()) AddChild(scenery, std::move(it->second));
}
