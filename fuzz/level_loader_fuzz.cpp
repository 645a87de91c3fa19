// libFuzzer target for the level loader: any bytes, read as the game reads a level or season
// file (JSON, then the format reader in the loader's mode), either build into a headless world
// that then runs a frame, or are refused with log lines that name the file, each one line of
// printable ASCII (names from the file quoted escaped), within the sanitizers' watch. One
// world serves every input; what an input builds is destroyed before the next, so inputs do
// not see each other.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "flow/LevelBuilder.h"
#include "flow/LevelFormat.h"
#include "meta/SkinsMenu.h"

namespace {

const std::string kFile = "levels/lvl0.json";
World* world = nullptr;

// The root the input builds, or nullptr when it is refused.
GameObject* Load(const std::string& text, std::vector<LevelIssue>& issues) {
  const auto doc = Resources::Parse(text, kFile);
  if (!doc) return nullptr;
  const auto kind = doc->is_object() ? doc->find("kind") : doc->end();
  if (kind != doc->end() && *kind == "SeasonInfo") {
    const auto season = LevelFormat::ParseSeason(*doc, kFile, LevelFormat::Mode::Loader, issues);
    return season ? LevelBuilder::BuildSeason(*world, *season, "Levels/season0", nullptr) : nullptr;
  }
  const auto level = LevelFormat::ParseLevel(*doc, kFile, LevelFormat::Mode::Loader, issues);
  return level ? LevelBuilder::BuildLevel(*world, *level, "Levels/lvl0", nullptr) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetQuiet(true);
  world = new World();
  // As in the game, the pieces dress from the skin catalogue.
  world->CreateObject("Skins").AddComponent<SkinsMenu>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::StartCapture();
  std::vector<LevelIssue> issues;
  GameObject* root = Load(std::string(reinterpret_cast<const char*>(data), size), issues);
  if (root) {
    world->Frame(1.f / 60.f);
    world->DestroyImmediate(*root);
    world->templates = Templates();
  }
  const auto printable = [](unsigned char c) { return c >= 0x20 && c < 0x7f; };
  bool named = false;
  for (const std::string& line : Log::Captured()) {
    if (!std::all_of(line.begin(), line.end(), printable)) std::abort();
    named = named || line.rfind(kFile + ": ", 0) == 0 || line.rfind(kFile + " is not valid JSON", 0) == 0;
  }
  if (!root && !named) std::abort();
  Log::StopCapture();
  return 0;
}
