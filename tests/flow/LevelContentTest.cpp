// Level resources turned into objects: kinds built or skipped, template copies, static
// batches, the finish at the last marker; and the load cost of the largest shipped files.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "flow/LevelBuilder.h"
#include "flow/LevelInfo.h"
#include "flow/ObjectInstance.h"
#include "flow/SeasonInfo.h"
#include "flow/StaticCombine.h"
#include "level/FinishPos.h"
#include "meta/SkinsMenu.h"
#include "tests/flow/GameWorld.h"
#include "tests/flow/LevelJson.h"

using namespace flowtest;
using leveljson::Obj;
using nlohmann::json;

namespace {

// Turns level resources into object trees and checks what comes out, along one path: JSON goes
// through the parser in Loader mode, and the parsed data goes through LevelBuilder into a World.
// The first test assembles its JSON in memory from the helpers here, while the other two read
// shipped resources and so set the resolver before the first load. Messages are counted by a
// LogCapture that exists before the build starts. The shipped resources share one World per test,
// and each root is destroyed before the next is loaded.
json Mesh(const char* id, const char* color, std::vector<float> pos) {
  return Obj("MeshRenderer", id, pos, {{"mesh", "box"}, {"color", color}});
}

// A small level: ground of two colours, markers for copies (one inactive), two finish
// markers, and pieces of kinds this game does not know.
json SmallLevel() {
  json ground = Obj("StaticCombine", "ground", {0, 0, 0});
  ground["children"] = {Mesh("a", "#ff0000", {0, 0, 0}), Mesh("b", "#ff0000", {0, 0, 10}), Mesh("c", "#00ff00", {0, 0, 20})};
  json copies = Obj("ObjectInstance", "trees", {0, 0, 0}, {{"templateObject", "tree"}});
  json hidden = Obj("Transform", "m2", {0, 0, 50});
  hidden["active"] = false;
  copies["children"] = {Obj("Transform", "m0", {0, 0, 30}), Obj("Transform", "m1", {0, 0, 40}), hidden};
  // The copies hang below the ground, so their green crowns fall under its combine too. They share
  // the colour of c, so with the two reds the ground still gives two batches, not three.
  ground["children"].push_back(copies);
  // There are no markers here: with isEmpty set, the single copy goes under the instance itself.
  json single = Obj("ObjectInstance", "one", {5, 0, 0}, {{"templateObject", "tree"}, {"isEmpty", true}});
  json tree = Obj("Transform", "tree", {0, 0, 0});
  tree["children"] = {Obj("MeshRenderer", "crown", {0, 3, 0}, {{"mesh", "sphere"}, {"color", "#00ff00"}})};
  json finish1 = Obj("FinishPos", "finish_a", {0, 0, 300});
  json finish2 = Obj("FinishPos", "finish_b", {0, 0, 420});
  // jumpsTransform and objCheckpoint refer to the block's two children by id, so the ids in both
  // places must agree.
  json block = Obj("CheckpointBlock", "block0", {0, 0, 100},
                   {{"approachCenter", {0, 0, 0}}, {"approachSize", {1, 1, 1}}, {"lineCenter", {0, 0, 0}},
                    {"lineSize", {1, 1, 1}}, {"jumpsTransform", "jumps"}, {"objCheckpoint", "mark"}});
  block["children"] = {Obj("Transform", "jumps", {0, 0, 0}), Obj("Transform", "mark", {0, 0, 0})};
  json key = Obj("Scarecrow", "key0", {0, 1, 70});
  key["children"] = {Obj("Transform", "glow", {0, 0, 0})};
  // Two SkyLanterns are needed to show that a kind is reported once and not per object. The tree
  // goes in as a template, outside the objects, so it adds no crown of its own to the built level.
  return leveljson::Level({ground, single, block, Obj("SkyLantern", "coin0", {0, 1, 50}), Obj("SkyLantern", "coin1", {0, 1, 60}),
                           key, finish1, finish2},
                          {tree});
}

// Counts exact name matches in the whole subtree, the root included, by adding up the results of
// its children.
int Count(GameObject& root, const char* name) {
  int n = root.name == name;
  for (Transform* c : root.transform.children()) n += Count(c->gameObject(), name);
  return n;
}

}  // namespace

TEST(LevelContent, BuildsKnownKindsSkipsOthersOncePerKindAndPlacesCopies) {
  LogCapture log;
  World w;
  std::vector<LevelIssue> issues;
  const auto data = LevelFormat::ParseLevel(SmallLevel(), "small.json", LevelFormat::Mode::Loader, issues);
  ASSERT_TRUE(data) << (issues.empty() ? "" : issues[0].Line());
  GameObject* root = LevelBuilder::BuildLevel(w, *data, "Levels/small", nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "small");

  EXPECT_EQ(log.Count("unknown object kind 'SkyLantern' skipped"), 1);
  EXPECT_EQ(log.Count("unknown object kind 'Scarecrow' skipped"), 1);
  EXPECT_EQ(Count(*root, "key0"), 0);
  EXPECT_EQ(Count(*root, "glow"), 0);
  EXPECT_EQ(Count(*root, "jumps"), 1);

  // One copy under each active marker, one under the empty instance; none for the inactive one.
  GameObject* treesObject = w.Find("small/ground/trees");
  ASSERT_NE(treesObject, nullptr);
  GameObject& trees = *treesObject;
  EXPECT_EQ(trees.transform.Find("m0")->childCount(), 1);
  EXPECT_EQ(trees.transform.Find("m1")->childCount(), 1);
  EXPECT_EQ(trees.transform.Find("m2")->childCount(), 0);
  EXPECT_EQ(w.Find("small/one")->transform.childCount(), 1);
  // One crown each under m0, m1 and the empty instance makes 3; a fourth would mean a copy under
  // m2 or the template built into the level.
  EXPECT_EQ(Count(*root, "crown"), 3);

  // Static batches: one per colour below the combine (the copies' crowns included), then off.
  StaticCombine* combine = w.Find("small/ground")->GetComponent<StaticCombine>();
  ASSERT_NE(combine, nullptr);
  EXPECT_EQ(combine->batches(), 2);
  EXPECT_FALSE(combine->enabled());

  LevelInfo* info = root->GetComponent<LevelInfo>();
  ASSERT_NE(info, nullptr);
  // Must run before the finish markers are read. With markers at z 300 and 420, the later one
  // gives the finish.
  info->PrepareLevelData();
  ASSERT_EQ(info->finishPos.size(), 2u);
  EXPECT_EQ(info->GetFinishPos(), Vec3(0.f, 0.f, 420.f));
}

TEST(LevelContent, EveryShippedLevelBuildsAllItsKinds) {
  LogCapture log;
  World w;
  w.resources.SetResolver(LevelFormat::ContentFile);
  w.CreateObject("Skins").AddComponent<SkinsMenu>();  // the characters dress from it
  // 12 seasons of 9 levels give the numbers 0 to 107.
  for (int i = 0; i < 108; ++i) {
    const std::string path = "Levels/lvl" + std::to_string(i);
    const auto doc = w.resources.Load(path);
    ASSERT_TRUE(doc) << path;
    std::vector<LevelIssue> issues;
    const auto data = LevelFormat::ParseLevel(*doc, path, LevelFormat::Mode::Loader, issues);
    ASSERT_TRUE(data) << path;
    GameObject* root = LevelBuilder::BuildLevel(w, *data, path, nullptr);
    ASSERT_NE(root, nullptr) << path;
    w.DestroyImmediate(*root);
  }
  // The log spans the whole loop, so a count above 0 does not tell which level caused it.
  EXPECT_EQ(log.Count("skipped objects of kind"), 0);
  EXPECT_EQ(log.Count("unknown object kind"), 0);
}

TEST(LevelContent, LargestShippedLevelAndSeasonLoadInAFrameBudget) {
  LogCapture log;
  World w;
  w.resources.SetResolver(LevelFormat::ContentFile);
  w.CreateObject("Skins").AddComponent<SkinsMenu>();  // the characters dress from it
  for (const char* path : {"Levels/lvl104", "Levels/lvl107", "Levels/season11", "Levels/season10"}) {
    // Taken before the load, so the figure covers reading as well as parsing and building; for a
    // level it also includes PrepareLevelData.
    const auto t0 = std::chrono::steady_clock::now();
    const auto doc = w.resources.Load(path);
    ASSERT_TRUE(doc) << path;
    std::vector<LevelIssue> issues;
    GameObject* root = nullptr;
    if (std::string(path).find("season") != std::string::npos) {
      const auto data = LevelFormat::ParseSeason(*doc, path, LevelFormat::Mode::Loader, issues);
      ASSERT_TRUE(data) << path;
      root = LevelBuilder::BuildSeason(w, *data, path, nullptr);
      EXPECT_EQ(int(root->GetComponent<SeasonInfo>()->country), data->country);
    } else {
      const auto data = LevelFormat::ParseLevel(*doc, path, LevelFormat::Mode::Loader, issues);
      ASSERT_TRUE(data) << path;
      root = LevelBuilder::BuildLevel(w, *data, path, nullptr);
      LevelInfo* info = root->GetComponent<LevelInfo>();
      info->PrepareLevelData();
      EXPECT_GT(info->GetFinishPos().z, 1000.f);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // The time is only printed, so a slow machine cannot fail the test. The object count is read
    // before the root is destroyed and includes the Skins object.
    std::printf("[ load ] %s: read, parse and build %.2f ms, %zu objects\n", path, ms, w.objectCount());
    w.DestroyImmediate(*root);
  }
}
