#include "tests/runner/RunnerFixture.h"

#include "runner/StartControl.h"

class ControlManagerTest : public RunnerFixture {};

TEST_F(ControlManagerTest, SensitivityComesFromTheDensityAndTheSetting) {
  data->ControlSensetivity = 2.f;
  EXPECT_EQ(ControlManager::sens, 0.f);  // until the first run
  control->PrepareSensetive();
  EXPECT_FLOAT_EQ(ControlManager::sens_init, 1.5f);  // 600 / 400 dpi
  EXPECT_FLOAT_EQ(ControlManager::sens, 3.f);
}

TEST(ControlManagerDensity, AScreenWithoutDensityCountsAs160Dpi) {
  World world;
  world.screen.dpi = 0.f;
  world.CreateObject("Controls").AddComponent<ControlManager>();
  EXPECT_FLOAT_EQ(ControlManager::sens_init, 600.f / 160.f);
}

// A phone turned or a drawing buffer made smaller between runs has other pixels: the next
// run steers by the density it has then.
TEST_F(ControlManagerTest, EachRunSteersByTheDensityOfTheScreenThen) {
  data->ControlSensetivity = 1.f;
  world.screen.dpi = 480.f;
  control->PrepareSensetive();
  EXPECT_FLOAT_EQ(ControlManager::sens, 600.f / 480.f);
}

TEST_F(ControlManagerTest, FingerHeldStillHalvesTheSteeringEachFrame) {
  Go();
  float x = 200.f;
  Finger(true, x);
  Run(1);
  EXPECT_EQ(ControlManager::deltaPos, 0.f);  // the first frame of a touch
  for (int i = 0; i < 40; ++i) {
    x += 10.f;
    Finger(true, x);
    Run(1);
  }
  EXPECT_NEAR(ControlManager::deltaPos, 30.f, 1e-3f);  // 2 x 10 px x 1.5
  EXPECT_NEAR(player->move_offset, 30.f, 1e-3f);
  for (float expected : {15.f, 7.5f, 3.75f}) {
    Run(1);
    EXPECT_NEAR(ControlManager::deltaPos, expected, 1e-3f);
    EXPECT_NEAR(player->move_offset, expected, 1e-3f);
  }
}

// The same drag steers as much on a slow phone as on a fast one: the steering summed over
// time for a finger moving 120 px/s for half a second, then held, at 60, 30 and 15 frames a
// second.
TEST_F(ControlManagerTest, TheSameDragSteersAsMuchAtEveryFrameRate) {
  Go();
  Run(2);
  float at60 = 0.f;
  for (const int rate : {60, 30, 15}) {
    const float dt = 1.f / float(rate);
    float x = 200.f, steered = 0.f;
    Finger(true, x);
    Run(1, dt);
    for (float t = 0.f; t < 1.f; t += dt) {
      if (t < 0.5f) x += 120.f * dt;
      Finger(true, x);
      Run(1, dt);
      steered += ControlManager::deltaPos * dt;
    }
    Finger(false, x);
    Run(1, dt);
    if (rate == 60) at60 = steered;
    EXPECT_NEAR(steered, at60, 0.1f * at60) << rate << " frames a second";
  }
  EXPECT_NEAR(at60, 2.f * 120.f / 60.f * 1.5f * 0.5f, 0.1f) << "2 v x sens for half a second";
}

TEST_F(ControlManagerTest, FastSwipeIsClampedToExactly90) {
  Go();
  for (float direction : {1.f, -1.f}) {
    Finger(true, 270.f);
    Run(1);
    Finger(true, 270.f + direction * 250.f);
    Run(1);
    EXPECT_EQ(ControlManager::deltaPos, direction * 90.f);
    EXPECT_EQ(player->move_offset, direction * 90.f);
    Finger(false, 270.f);
    Run(1);
  }
}

TEST_F(ControlManagerTest, LiftingTheFingerStopsTheRunnersInputAndTheValueStays) {
  Go();
  Finger(true, 100.f);
  Run(1);
  Finger(true, 140.f);
  Run(1);
  ASSERT_TRUE(player->move);
  const float pushed = player->lerp_offset;
  EXPECT_GT(pushed, 0.f);
  Finger(false, 140.f);
  Run(1);
  EXPECT_FALSE(player->move);
  EXPECT_EQ(player->move_offset, 0.f);
  EXPECT_GT(ControlManager::deltaPos, 0.f);  // kept while the pointer is up
  EXPECT_LT(player->lerp_offset, pushed);    // the push eases back towards zero
}

TEST_F(ControlManagerTest, PauseResumesOnTheNextFrameAndStopCancelsIt) {
  player->SetEnabled(false);
  control->PauseInput(0.f);
  EXPECT_FALSE(control->enabled());
  EXPECT_TRUE(control->IsInvoking("PauseActivate"));
  Run(1);
  EXPECT_TRUE(control->enabled());
  EXPECT_TRUE(player->enabled());  // PauseActivate turns the runner's update on

  control->PauseInput(0.15f);
  control->StopInput();
  Run(30);
  EXPECT_FALSE(control->enabled());  // a cancelled pause never resumes on its own
}

TEST_F(ControlManagerTest, AFingerHeldThroughAPauseIsTheReferenceWhenSteeringResumes) {
  Go();
  Finger(true, 100.f);
  Run(3);
  Finger(false, 100.f);
  Run(1);
  control->PauseInput(0.15f);  // the restart after a fail
  Run(2);
  Finger(true, 400.f);  // lands during the pause, far from the last reference, and holds still
  int frames = 0;
  while (!control->enabled() && frames++ < 20) Run(1);
  ASSERT_TRUE(control->enabled());
  EXPECT_GT(frames, 3);  // the finger was down well before the resume
  // The first frames of steering: a finger that never moved does not steer.
  for (int i = 0; i < 3; ++i) {
    Run(1);
    EXPECT_EQ(ControlManager::deltaPos, 0.f) << "frame " << i;
  }
}

TEST_F(ControlManagerTest, CenterControlOffsetStartsTheNextValueFromZero) {
  Go();
  Finger(true, 100.f);
  Run(1);
  Finger(true, 160.f);
  world.Frame(Frame60);
  ASSERT_GT(ControlManager::deltaPos, 0.f);
  control->CenterControlOffset();
  EXPECT_EQ(ControlManager::fingerDownPos, 160.f);
}

TEST_F(ControlManagerTest, StartHintCountsScaledTimeAndStopsOnce) {
  StartControl& hint = *StartControl::Instance;
  EXPECT_FALSE(hint.enabled());
  struct Case {
    bool message;
    float seconds;
  };
  for (const Case c : {Case{true, 3.f}, Case{false, 2.f}}) {
    hint.StartCheck(c.message);
    Run(int(c.seconds * 60.f) - 2);
    EXPECT_TRUE(hint.enabled()) << c.message;
    Run(4);
    EXPECT_FALSE(hint.enabled()) << c.message;
  }
  world.time.timeScale = 0.5f;
  hint.StartCheck(false);
  Run(200);  // 2 s of game time take 4 s
  EXPECT_TRUE(hint.enabled());
  Run(50);
  EXPECT_FALSE(hint.enabled());
}
