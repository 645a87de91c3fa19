// A game world for level-flow tests: the real scenes, a scratch data folder, the shipped
// content or a scratch copy of it that a test may break.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "scene/GameScenes.h"

namespace flowtest {

namespace fs = std::filesystem;

inline fs::path Scratch(const std::string& what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path p = fs::temp_directory_path() /
               ("ez_flow_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name() + "_" + what);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// The shipped content copied to a scratch folder (levels, seasons, i18n).
inline fs::path ContentCopy() {
  const fs::path src = fs::path(EZ_SOURCE_DIR) / "content";
  const fs::path dst = Scratch("content");
  for (const char* sub : {"levels", "seasons", "i18n"}) fs::copy(src / sub, dst / sub, fs::copy_options::recursive);
  return dst;
}

struct GameWorldOptions {
  std::string date = "2026-03-01";
  std::string contentDir;
  std::string dataDir;  // empty: a fresh scratch folder
  uint64_t seed = 1;
  bool window = false;  // the window's graphics device (no window is opened)
  std::string lang;
  bool sound = false;  // the loopback device, mixing as the frames go
};

class GameWorld {
 public:
  explicit GameWorld(const GameWorldOptions& o = {}) {
    WorldOptions w;
    w.dataDir = o.dataDir.empty() ? Scratch("data").string() : o.dataDir;
    w.contentDir = o.contentDir;
    w.date = LocalDate::Parse(o.date);
    w.seed = o.seed;
    w.headless = !o.window;
    w.lang = o.lang;
    w.sound = o.sound;
    w.ads = AdsMode::None;
    dataDir = w.dataDir;
    world = std::make_unique<World>(w);
    RegisterGameScenes(*world);
  }
  // The game scene straight away, as the loader would bring it up.
  void LoadGameScene() { world->scenes.LoadScene(SceneGame); }
  void Run(float seconds) { world->RunFor(seconds); }
  // Runs frames of 1/60 s until pred holds or `seconds` pass; true when it held.
  template <class Pred>
  bool RunUntil(Pred pred, float seconds) {
    for (int i = 0; i < int(seconds * 60.f); ++i) {
      if (pred()) return true;
      world->Frame(1.f / 60.f);
    }
    return pred();
  }

  // A finger's tap where the widget at path stands on screen now, as a quick player's would
  // land on a screen that is going away; false when there is no such widget. The press and
  // release come with the next two frames, which this runs.
  bool TapWhereItStands(const std::string& path) {
    GameObject* o = world->Find(path);
    const UIRect* r = o ? o->GetComponent<UIRect>() : nullptr;
    if (!r) return false;
    world->input.Tap(world->ui().ScreenRect(*r).center());
    world->Frame(1.f / 60.f);
    world->Frame(1.f / 60.f);
    return true;
  }

  std::string dataDir;
  std::unique_ptr<World> world;
};

// Keeps log lines in a capture for the test, off stderr.
struct LogCapture {
  LogCapture() {
    Log::SetQuiet(true);
    Log::StartCapture();
  }
  ~LogCapture() {
    Log::StopCapture();
    Log::SetQuiet(false);
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : Log::Captured()) n += l.find(text) != std::string::npos;
    return n;
  }
};

}  // namespace flowtest
