// Stored settings, packaged resources, scenes, templates, static slots and the random generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/FileIO.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {

// The process id keeps test runs going on at the same time apart. Whatever an earlier run left
// under the same name is removed first, so a second call with one name in a process would wipe the
// first caller's files; each test passes its own name.
std::string TempDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("ez-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// Hands its static pointer to the world on waking, so that the world, not the component, sets it
// and later nulls it.
struct Manager : Component {
  static Manager* Instance;
  void Awake() override { world().RegisterSlot(Instance, this); }
};
Manager* Manager::Instance = nullptr;

}  // namespace

TEST(Settings, SurviveARestartAndAbsentKeysReadZero) {
  const std::string dir = TempDir("settings");
  {
    // This world must be gone before the next one opens the same directory, so that the values
    // read there can only have come from the file.
    World w(WorldOptions{.dataDir = dir});
    EXPECT_EQ(w.settings.GetInt("firstLaunch"), 0);
    w.settings.SetInt("firstLaunch", 1);
    w.settings.SetInt("quality", -2);
    EXPECT_TRUE(w.settings.Flush());
  }
  World w(WorldOptions{.dataDir = dir});
  EXPECT_EQ(w.settings.GetInt("firstLaunch"), 1);
  EXPECT_EQ(w.settings.GetInt("quality"), -2);
  EXPECT_EQ(w.settings.GetInt("never"), 0);
  // No temporary file may stay beside the settings after a flush.
  EXPECT_FALSE(FileIO::Exists(dir + "/settings.txt.tmp"));
}

TEST(Settings, TheFileListsKeysInOrderWhateverOrderTheyCameIn) {
  const std::string dir = TempDir("settings-order");
  std::ofstream(dir + "/settings.txt") << "snd 1\nquality 2\nsnd 3\n";
  World w(WorldOptions{.dataDir = dir});
  EXPECT_EQ(w.settings.GetInt("snd"), 3) << "a later line wins";
  for (const char* key : {"tapHint", "a", "zz", "consent", "ghost"}) w.settings.SetInt(key, 7);
  w.settings.DeleteKey("ghost");
  // Deleting a key that was never set is allowed and changes nothing.
  w.settings.DeleteKey("absent");
  EXPECT_FALSE(w.settings.HasKey("ghost"));
  EXPECT_TRUE(w.settings.Flush());
  // Keys read from the file are written back along with the new ones, and a key given twice comes
  // out once, with its last value.
  EXPECT_EQ(*FileIO::ReadText(dir + "/settings.txt"), "a 7\nconsent 7\nquality 2\nsnd 3\ntapHint 7\nzz 7\n");
}

TEST(Settings, AMalformedLineIsSkippedNotFatal) {
  const std::string dir = TempDir("settings-bad");
  std::ofstream(dir + "/settings.txt") << "snd 1\nthis is not a setting\nvibration 99999999999\nquality 2\n";
  Log::StartCapture();
  // The settings are read while the world is being built, so the capture has to be running before
  // this line.
  World w(WorldOptions{.dataDir = dir});
  Log::StopCapture();
  EXPECT_EQ(w.settings.GetInt("snd"), 1);
  EXPECT_EQ(w.settings.GetInt("quality"), 2);
  // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647, so the key reads 0
  // like an absent one; the line after it is still read.
  EXPECT_EQ(w.settings.GetInt("vibration"), 0);
  EXPECT_TRUE(Log::CapturedContains("line 2"));
}

TEST(Resources, CompleteOnALaterFrameAndMissingOnesWithNothing) {
  const std::string dir = TempDir("content");
  std::filesystem::create_directories(dir + "/Levels");
  std::ofstream(dir + "/Levels/lvl0.json") << R"({"objects": [1, 2, 3]})";
  std::ofstream(dir + "/Levels/lvl1.json") << "{ not json";
  World w(WorldOptions{.contentDir = dir});
  int done = 0;
  // broken starts out non-null, so finding it empty later proves that its callback was handed
  // nothing. missing starts empty, so only the count in done shows that its callback ran.
  std::shared_ptr<const nlohmann::json> found, missing, broken = std::make_shared<nlohmann::json>();
  w.resources.LoadAsync("Levels/lvl0", [&](auto doc) { found = doc, ++done; });
  w.resources.LoadAsync("Levels/lvl9", [&](auto doc) { missing = doc, ++done; });
  Log::StartCapture();
  w.resources.LoadAsync("Levels/lvl1", [&](auto doc) { broken = doc, ++done; });
  EXPECT_EQ(done, 0) << "never completes inside the request";
  w.Frame(1.f / 60.f);
  Log::StopCapture();
  EXPECT_EQ(done, 3);
  ASSERT_TRUE(found);
  EXPECT_EQ((*found)["objects"].size(), 3u);
  EXPECT_FALSE(missing);
  EXPECT_FALSE(broken);
  EXPECT_TRUE(Log::CapturedContains("lvl1.json is not valid JSON"));
}

TEST(Scenes, LoadReplacesObjectsUnlessTheySurviveAndHoldsForActivation) {
  World w;
  int loaded = 0;
  w.scenes.Register(0, "a", [](World& world) { world.CreateObject("fromA"); });
  w.scenes.Register(1, "b", [](World& world) { world.CreateObject("fromB"); });
  w.scenes.OnSceneLoaded([&](int) { ++loaded; });
  w.scenes.LoadScene(0);
  // Created after scene 0 has loaded and marked before scene 1 goes active, so it is the switch to
  // scene 1 that it has to survive.
  w.CreateObject("keeper").dontDestroyOnLoad = true;
  SceneLoad& op = w.scenes.LoadSceneAsync(1);
  op.allowSceneActivation = false;
  w.RunFor(0.2f);
  EXPECT_FALSE(op.isDone);
  // Progress waits at 0.9 until activation is allowed, and the old scene's objects stay alive
  // until then.
  EXPECT_FLOAT_EQ(op.progress, 0.9f);
  EXPECT_TRUE(w.Find("fromA"));
  op.allowSceneActivation = true;
  w.RunFor(0.05f);
  // The reference is read after the load has finished, so the SceneLoad has to outlive its own
  // activation.
  EXPECT_TRUE(op.isDone);
  EXPECT_FALSE(w.Find("fromA"));
  EXPECT_TRUE(w.Find("fromB"));
  EXPECT_TRUE(w.Find("keeper"));
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(w.scenes.activeScene(), 1);
}

TEST(Templates, InstantiateBuildsTheTreeBeforeAwake) {
  struct Probe : Component {
    bool sawChild = false;
    void Awake() override { sawChild = transform().Find("arm/hand") != nullptr; }
  };
  World w;
  w.templates.Register("body", [](GameObject& root) {
    // Added before the arm and hand exist, yet its Awake must find them: waking has to wait until
    // the whole builder has run.
    root.AddComponent<Probe>();
    GameObject& arm = root.world().CreateObject("arm", &root.transform);
    root.world().CreateObject("hand", &arm.transform);
  });
  GameObject& holder = w.CreateObject("holder");
  holder.transform.SetPosition({0, 0, 10});
  GameObject* copy = w.Instantiate("body", Vec3(1, 2, 3), Quat(1, 0, 0, 0), &holder.transform);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->GetComponent<Probe>()->sawChild);
  // The position given is in world space: as an offset from the holder at z = 10 it would have
  // ended at z = 13.
  EXPECT_EQ(copy->transform.position(), Vec3(1, 2, 3));
  EXPECT_EQ(w.Find("holder/body/arm/hand"), &copy->transform.Find("arm/hand")->gameObject());
  EXPECT_EQ(w.Instantiate("nothing"), nullptr);
}

TEST(StaticSlots, ClearedWithTheirObjectAndWithTheWorld) {
  {
    World w;
    GameObject& o = w.CreateObject("m");
    o.AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance, o.GetComponent<Manager>());
    w.DestroyImmediate(o);
    EXPECT_EQ(Manager::Instance, nullptr);
    // Left alive on purpose when the scope closes, so the last check shows that the world's end
    // clears the slot too.
    w.CreateObject("m2").AddComponent<Manager>();
    EXPECT_NE(Manager::Instance, nullptr);
  }
  EXPECT_EQ(Manager::Instance, nullptr);
}

TEST(Random, BoundsAndReproducibility) {
  Rng a(42), b(42);
  for (int i = 0; i < 200000; ++i) {
    const int n = a.Range(0, 3);
    ASSERT_EQ(n, b.Range(0, 3));
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3) << "the upper bound of an integer range is excluded";
    const float f = a.Range(0.f, 1.f);
    // The result is dropped, but the draw keeps b in step with a; without it the next integers
    // would come from different places in the sequence.
    b.Range(0.f, 1.f);
    ASSERT_GE(f, 0.f);
    ASSERT_LE(f, 1.f);
  }
  // An empty integer range gives back its lower bound, although the upper bound is otherwise
  // excluded.
  EXPECT_EQ(Rng(7).Range(5, 5), 5);
}
