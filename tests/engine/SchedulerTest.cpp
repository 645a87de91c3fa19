// Operations scheduled by name on scaled time.
#include <gtest/gtest.h>

#include "engine/World.h"

namespace {

struct Ticker : Component {
  int ticks = 0, tocks = 0;
  // Stays at -1 until Tick has run, and then holds the number of the frame that ran it.
  int64_t tickFrame = -1;
  void Tick() {
    ++ticks;
    tickFrame = world().time.frameCount;
  }
  void Tock() { ++tocks; }
  // Schedules from inside a running operation, to show whether the scheduler takes on new calls in
  // the same pass.
  void Chain() { Invoke("Tick", 0.f); }
  // Makes the methods reachable by name for Invoke and CallOp; a name that is not listed is
  // refused.
  EZ_OPS(Ticker, EZ_OP(Tick), EZ_OP(Tock), EZ_OP(Chain))
};

struct SchedulerTest : ::testing::Test {
  World w;
  // Initialised from `w`, so it must stay declared after it.
  Ticker& t = w.CreateObject("ticker").AddComponent<Ticker>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.Frame(1.f / 60.f);
  }
};

}  // namespace

TEST_F(SchedulerTest, DelayZeroRunsOnTheNextFrame) {
  // Brings the frame count to 1, so the scheduled call is expected in frame 2.
  Frames(1);
  t.Invoke("Tick", 0.f);
  EXPECT_TRUE(t.IsInvoking("Tick"));
  EXPECT_EQ(t.ticks, 0);
  Frames(1);
  EXPECT_EQ(t.ticks, 1);
  EXPECT_EQ(t.tickFrame, 2);
  EXPECT_FALSE(t.IsInvoking());
}

TEST_F(SchedulerTest, AnOperationScheduledByAnotherWaitsAFrame) {
  t.Invoke("Chain", 0.f);
  // This frame runs Chain, which queues Tick. Even with delay 0, Tick waits for the next frame.
  Frames(1);
  EXPECT_EQ(t.ticks, 0);
  Frames(1);
  EXPECT_EQ(t.ticks, 1);
}

TEST_F(SchedulerTest, DelaysRunOnScaledTime) {
  t.Invoke("Tick", 0.5f);
  w.time.timeScale = 0.5f;
  // At half speed 0.95 s gives 0.475 s of game time, just short of the 0.5 s delay; the next 0.1 s
  // brings it to 0.525.
  w.RunFor(0.95f);
  EXPECT_EQ(t.ticks, 0) << "half speed: 0.5 s of game time takes a second";
  w.RunFor(0.1f);
  EXPECT_EQ(t.ticks, 1);
  t.Invoke("Tock", 0.1f);
  w.time.timeScale = 0.f;
  w.RunFor(1.f);
  EXPECT_EQ(t.tocks, 0) << "time scale 0 holds delayed calls";
}

TEST_F(SchedulerTest, RepeatingAndCancelling) {
  t.InvokeRepeating("Tick", 0.1f, 0.2f);
  t.InvokeRepeating("Tock", 0.f, 0.1f);
  w.RunFor(0.95f);
  EXPECT_EQ(t.ticks, 5);  // 0.1, 0.3, 0.5, 0.7, 0.9
  // Calls at 0, 0.1 and so on up to 0.9 could make ten. The lower bound leaves room for how the
  // times fall on frames.
  EXPECT_GE(t.tocks, 9);
  t.CancelInvoke("Tick");
  EXPECT_FALSE(t.IsInvoking("Tick"));
  EXPECT_TRUE(t.IsInvoking("Tock"));
  const int tocks = t.tocks;
  w.RunFor(0.5f);
  EXPECT_EQ(t.ticks, 5);
  EXPECT_GT(t.tocks, tocks);
  // Without a name, it cancels everything that is scheduled on this component.
  t.CancelInvoke();
  EXPECT_FALSE(t.IsInvoking());
}

TEST_F(SchedulerTest, RunsWhileDisabledAndDropsWithItsObject) {
  t.SetEnabled(false);
  t.Invoke("Tick", 0.1f);
  w.RunFor(0.2f);
  EXPECT_EQ(t.ticks, 1) << "a disabled component still gets its scheduled calls";

  Ticker& other = w.CreateObject("other").AddComponent<Ticker>();
  other.Invoke("Tick", 0.1f);
  EXPECT_EQ(w.scheduler.pending(), 1u);
  w.Destroy(other.gameObject());
  // One frame of about 0.017 s is far less than the 0.1 s delay, so the call is gone because it
  // was dropped, not because it ran.
  w.Frame(1.f / 60.f);
  EXPECT_EQ(w.scheduler.pending(), 0u);
  w.RunFor(0.2f);
}

TEST_F(SchedulerTest, UnknownOperationIsRefused) {
  t.Invoke("NoSuchOperation", 0.f);
  EXPECT_FALSE(t.IsInvoking());
  // CallOp runs the operation right away, without a frame, and returns whether the name was found.
  EXPECT_TRUE(t.CallOp("Tock"));
  EXPECT_FALSE(t.CallOp("Nope"));
  EXPECT_EQ(t.tocks, 1);
}
