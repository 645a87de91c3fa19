// The order of a frame and the clock: fixed steps against updates and scheduled calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace {

// Writes one word to a shared log for each callback, so a test can compare the order of calls as a
// list.
struct Recorder : Component {
  // Must be set before the first callback, as none of them checks it, and the log must live until
  // the component has been destroyed.
  std::vector<std::string>* log = nullptr;
  void Awake() override { log->push_back("awake"); }
  void OnEnable() override { log->push_back("enable"); }
  void Start() override { log->push_back("start"); }
  void FixedUpdate() override { log->push_back("fixed"); }
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late"); }
  void OnDisable() override { log->push_back("disable"); }
  void OnDestroy() override { log->push_back("destroy"); }
  void Tick() { log->push_back("tick"); }
  EZ_OPS(Recorder, EZ_OP(Tick))
};

Recorder& AddRecorder(World& w, std::vector<std::string>& log) {
  GameObject& o = w.CreateObject("rec");
  w.BeginBuild();  // so the log is attached before Awake runs
  Recorder& r = o.AddComponent<Recorder>();
  r.log = &log;
  w.EndBuild();
  return r;
}

// Matches whole entries, so a word that is part of another is not counted.
int Count(const std::vector<std::string>& log, const std::string& what) {
  return int(std::count(log.begin(), log.end(), what));
}

}  // namespace

TEST(Frame, FixedStepsPerSecondFollowTheTimeScale) {
  // Steps are 0.02 s long: one second at scale 1 gives 50, and at 0.125 it gives 0.125 / 0.02 =
  // 6.25, so 6 whole steps. The first frame of 1/60 s is too short to owe a step, so waiting for
  // Start loses none.
  struct Case {
    float scale;
    int steps;  // over one second of 60 frames
  } cases[] = {{1.f, 50}, {0.125f, 6}, {0.f, 0}};
  for (const Case& c : cases) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports
    World w;
    AddRecorder(w, log);
    w.time.timeScale = c.scale;
    w.RunFor(1.f);
    EXPECT_EQ(Count(log, "fixed"), c.steps) << "time scale " << c.scale;
    EXPECT_EQ(Count(log, "update"), 60) << "updates run whatever the time scale";
    EXPECT_NEAR(w.time.time, c.scale, 1e-4);
    EXPECT_NEAR(w.time.unscaledTime, 1.0, 1e-4);
  }
}

TEST(Frame, OrderWithinOneFrame) {
  std::vector<std::string> log;
  World w;
  Recorder& r = AddRecorder(w, log);
  // Awake and OnEnable have run by the end of the build, but Start waits for the first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
  log.clear();
  r.Invoke("Tick", 0.f);
  // 0.04 s of scaled time: two fixed steps, then Start, Update, the due call, LateUpdate.
  w.Frame(0.04f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "tick", "late"}))
      << "fixed updates wait for Start; the delay-0 call runs in the next frame, here the first";
  log.clear();
  w.Frame(0.04f);
  // The two steps missed in the first frame are not made up later: 0.04 s again gives two, not
  // four. The delayed call ran once and does not return.
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "fixed", "update", "late"}));
}

TEST(Frame, LongFramesAreClampedAndCatchUpIsCapped) {
  std::vector<std::string> log;
  World w;
  AddRecorder(w, log);
  // A frame of no length gets Start out of the way. Otherwise the fixed steps of the long frame
  // would be held back and none counted.
  w.Frame(0.f);
  log.clear();
  w.Frame(5.f);  // a stall: clamped to 1/3 s, which needs 16 steps (the cap) of 0.02 s
  EXPECT_NEAR(w.time.unscaledDeltaTime, 1.f / 3.f, 1e-6);
  EXPECT_EQ(Count(log, "fixed"), 16);
}

TEST(Frame, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> log;
  World w;
  Recorder& r = AddRecorder(w, log);
  GameObject& child = w.CreateObject("child", &r.transform());
  w.Frame(1.f / 60.f);
  log.clear();
  w.Destroy(r.gameObject());
  // Destroy only marks the object, so both it and its child still count until the frame ends.
  EXPECT_EQ(w.objectCount(), 2u);
  w.time.timeScale = 0.f;  // no fixed steps in the way
  w.Frame(1.f / 60.f);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "disable", "destroy"}))
      << "the object lives through the frame in which it is destroyed";
  EXPECT_EQ(w.objectCount(), 0u) << "children go with their parent";
  (void)child;
}

TEST(Frame, InactiveObjectsWaitForAwakeAndSkipUpdates) {
  std::vector<std::string> log;
  World w;
  GameObject& parent = w.CreateObject("parent");
  parent.SetActive(false);
  GameObject& o = w.CreateObject("rec", &parent.transform);
  w.BeginBuild();
  o.AddComponent<Recorder>().log = &log;
  w.EndBuild();
  // Under an inactive parent not even Awake runs, though the recorder's own object was never
  // switched off.
  w.RunFor(0.1f);
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  w.Frame(1.f / 60.f);
  // The whole start-up happens in order within one frame. No fixed step is logged, since those
  // wait for Start.
  EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable", "start", "update", "late"}));
}

TEST(Frame, DisabledComponentsSkipUpdatesAndStartWaitsForEnable) {
  std::vector<std::string> log;
  World w;
  Recorder& r = AddRecorder(w, log);
  // Disabled before any frame has run, so Start is still owed. It must be held back and not
  // dropped: it runs in the first frame after the component is enabled again.
  r.SetEnabled(false);
  w.RunFor(0.1f);
  EXPECT_EQ(Count(log, "start"), 0);
  EXPECT_EQ(Count(log, "update"), 0);
  r.SetEnabled(true);
  w.Frame(1.f / 60.f);
  EXPECT_EQ(Count(log, "start"), 1);
  EXPECT_EQ(Count(log, "update"), 1);
}

namespace {
// One class does something late only; the one derived from it also updates.
struct LateOnly : Component {
  int late = 0;
  void LateUpdate() override { ++late; }
};
struct UpdateToo : LateOnly {
  int updates = 0;
  void Update() override { ++updates; }
};
// Destroys its target at once from its Update, while the frame walks its lists.
struct Destroyer : Component {
  GameObject* target = nullptr;
  void Update() override {
    if (target) world().DestroyImmediate(*target);
    target = nullptr;
  }
};
}  // namespace

TEST(Frame, EachCallReachesEveryClassThatHasItAfterTheEmptyOnesAreLeftOut) {
  World w;
  auto& destroyer = w.CreateObject("destroyer").AddComponent<Destroyer>();
  auto& lateOnly = w.CreateObject("late").AddComponent<LateOnly>();
  auto& both = w.CreateObject("both").AddComponent<UpdateToo>();
  GameObject& doomed = w.CreateObject("doomed");
  auto& doomedLate = doomed.AddComponent<LateOnly>();
  for (int i = 0; i < 3; ++i) w.Frame(1.f / 60.f);
  EXPECT_EQ(lateOnly.late, 3);
  EXPECT_EQ(both.late, 3);
  EXPECT_EQ(both.updates, 3);
  EXPECT_EQ(doomedLate.late, 3);

  destroyer.target = &doomed;  // gone before the late updates of this frame
  auto& added = w.CreateObject("added").AddComponent<UpdateToo>();
  for (int i = 0; i < 3; ++i) w.Frame(1.f / 60.f);
  EXPECT_EQ(lateOnly.late, 6);
  EXPECT_EQ(both.updates, 6);
  EXPECT_EQ(added.updates, 3);
  EXPECT_EQ(added.late, 3);
  EXPECT_EQ(w.Find("doomed"), nullptr);
}
