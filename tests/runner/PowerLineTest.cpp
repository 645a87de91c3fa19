// The touchdown's timing bar in the runner's world: raised directly (the runner's finish
// raises it in a run), stopped by a real tap through the steering input or by itself.
#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/CameraManager.h"
#include "runner/PowerLine.h"
#include "tests/runner/RunnerFixture.h"

class PowerLineTest : public RunnerFixture {
 protected:
  PowerLineTest() : line(PowerLine::Instance) {}

  // Raised, with steering back for the tap (its pause of 0 ends on the next frame).
  void Raise() {
    line->BeginPowerLine();
    Run(1);
  }
  // A finger that goes down this frame, with the needle at `angle` when the tap is read.
  void TapAt(float angle) {
    line->cur = angle;
    Finger(true, 300.f);
    Run(1);
    Finger(false, 300.f);
  }
  int64_t Pulses(HapticPulse kind) { return world.haptics().count(kind); }

  PowerLine* line;
};

TEST_F(PowerLineTest, ATapStopsTheNeedleAndSetsThePower) {
  struct Case {
    float angle;
    bool perfect;
    float power;
  };
  const Case cases[] = {
      {40.f, true, 1.f - 5.f / 45.f},  {50.f, false, 1.f - 5.f / 45.f}, {49.9f, true, 1.f - 4.9f / 45.f},
      {39.9f, false, 1.f - 5.1f / 45.f}, {45.f, true, 1.f},               {43.9f, true, 1.f},
      {43.875f, true, 0.975f} /* the snap is above 0.975 */, {46.2f, true, 1.f - 1.2f / 45.f},  {30.f, false, 1.f - 15.f / 45.f}, {0.f, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    data->RewardMultiply = 0.f;
    Raise();
    ASSERT_TRUE(line->IsActive());
    const int64_t success = Pulses(HapticPulse::Success), heavy = Pulses(HapticPulse::HeavyImpact);
    TapAt(c.angle);
    EXPECT_TRUE(line->IsPressed());
    EXPECT_FALSE(line->enabled()) << "the needle freezes";
    EXPECT_EQ(line->cur, c.angle);
    EXPECT_NEAR(line->PowerFloat(), c.power, 1e-5f);
    EXPECT_EQ(Pulses(HapticPulse::Success) - success, c.perfect ? 1 : 0);
    EXPECT_EQ(Pulses(HapticPulse::HeavyImpact) - heavy, 1);
    EXPECT_EQ(data->RewardMultiply, 1.f);
    while (line->IsInvoking("SkipStop")) Run(1);  // the next raise gets a window of its own
  }
}

TEST_F(PowerLineTest, TheTapIsNotSteeringAndASecondTapChangesNothing) {
  Raise();
  Finger(true, 300.f);
  Run(1);
  line->cur = 20.f;  // where it would stop, were the second tap read
  Finger(true, 400.f);
  Run(1);
  EXPECT_EQ(ControlManager::deltaPos, 0.f) << "the touch that stopped the bar steers nothing";
  const float power = line->PowerFloat();
  const int64_t heavy = Pulses(HapticPulse::HeavyImpact);
  Finger(false, 300.f);
  Run(1);
  ASSERT_TRUE(line->IsActive()) << "still on screen: hiding waits 0.15 s of slowed time";
  Finger(true, 300.f);
  Run(1);
  EXPECT_EQ(line->PowerFloat(), power);
  EXPECT_EQ(Pulses(HapticPulse::HeavyImpact), heavy);
}

// With no tap the window runs out after 1 s of slowed time; from then on taps are ignored and
// the needle stops itself in an end band, a weak throw. Every difficulty.
TEST_F(PowerLineTest, WithoutATapTheBarStopsItselfNearAnEnd) {
  const std::string path = ::testing::TempDir() + "power_line_trace.jsonl";
  ASSERT_TRUE(world.trace.Open(path));
  for (int difficulty = 0; difficulty < StaticValues::MaxDifficulty; ++difficulty) {
    SCOPED_TRACE(difficulty);
    data->difficulty = difficulty;
    Raise();
    float realSeconds = 0.f;
    while (!line->skippedStop && !line->IsPressed() && realSeconds < 30.f) {
      Run(1);
      realSeconds += Frame60;
    }
    ASSERT_TRUE(line->skippedStop);
    EXPECT_GT(realSeconds, 5.f) << "1 s of game time under slow motion";
    EXPECT_NEAR(world.time.timeScale, PowerLine::SkippedScale, 0.011f);
    Finger(true, 300.f);  // too late
    Run(1);
    Finger(false, 300.f);
    for (int i = 0; i < 600 && !line->IsPressed(); ++i) Run(1);
    ASSERT_TRUE(line->IsPressed());
    const float a = line->cur;
    EXPECT_TRUE((a >= 3.f && a < 7.f) || (a >= 83.f && a < 87.f)) << a;
    EXPECT_GE(line->PowerFloat(), 0.066f);
    EXPECT_LE(line->PowerFloat(), 0.156f);
    Run(180);
  }
  world.trace.Close();
  std::ifstream in(path);
  std::string text;
  int stops = 0;
  while (std::getline(in, text)) {
    const auto j = nlohmann::json::parse(text);
    if (j["event"] != "power_stopped") continue;
    ++stops;
    EXPECT_TRUE(j["auto"].get<bool>());
    EXPECT_FALSE(j["perfect"].get<bool>());
    EXPECT_GE(j["power"].get<double>(), 0.066);
  }
  EXPECT_EQ(stops, StaticValues::MaxDifficulty) << "the late taps stopped nothing";
}

// The needle runs on real time: the same frames give the same positions at any time scale.
TEST_F(PowerLineTest, TheNeedleMovesTheSameInRealTimeAtAnyTimeScale) {
  CameraManager::Instance->SetEnabled(false);  // holds the time scale where the test puts it
  std::vector<float> reference;
  for (float scale : {1.f, 0.5f, 0.125f, 0.01f}) {
    SCOPED_TRACE(scale);
    line->BeginPowerLine();
    world.time.timeScale = scale;
    std::vector<float> path;
    for (int i = 0; i < 50; ++i) {  // under the 1 s window even at scale 1
      Run(1);
      path.push_back(line->cur);
    }
    if (reference.empty()) reference = path;
    EXPECT_EQ(path, reference);
    EXPECT_GT(path.back(), 60.f);
    line->CancelInvoke("SkipStop");  // each swing gets a window of its own
  }
}

TEST_F(PowerLineTest, TheNeedleTurnsFiveDegreesBeforeEachEnd) {
  CameraManager::Instance->SetEnabled(false);
  line->BeginPowerLine();
  world.time.timeScale = 0.01f;  // a window of 100 s of real time
  float high = 0.f, low = 90.f;
  bool turned = false;
  for (int i = 0; i < 60 * 6; ++i) {
    const float before = line->cur;
    Run(1);
    high = std::max(high, line->cur);
    turned = turned || line->cur < before;
    if (turned) low = std::min(low, line->cur);
  }
  EXPECT_GE(high, 85.f);
  EXPECT_LT(high, 85.5f);
  EXPECT_LE(low, 5.f);
  EXPECT_GT(low, 4.5f);
}

TEST_F(PowerLineTest, HigherDifficultySwingsFaster) {
  float previous = 0.f;
  for (int difficulty = 0; difficulty < StaticValues::MaxDifficulty; ++difficulty) {
    SCOPED_TRACE(difficulty);
    data->difficulty = difficulty;
    line->BeginPowerLine();
    Run(1);
    const float speed = StaticValues::DiffPowerLineSpeed[size_t(difficulty)];
    EXPECT_FLOAT_EQ(line->speed, speed);
    EXPECT_NEAR(line->cur, 90.f * speed * Frame60, 1e-4f);
    EXPECT_GT(line->cur, previous);
    previous = line->cur;
  }
  EXPECT_FLOAT_EQ(StaticValues::DiffPowerLineSpeed[3], 2.5f);
  EXPECT_FLOAT_EQ(StaticValues::DiffPowerLineSpeed[0], 1.75f);
}

// Raised on the runner with its zone colours, slowed, the camera on its way to the power view;
// hidden 0.15 s and detached 0.75 s of game time after the stop, where it stood.
TEST_F(PowerLineTest, RaiseHideAndDetach) {
  line->BeginPowerLine();
  EXPECT_EQ(&line->transform().parent()->gameObject(), &player->gameObject());
  EXPECT_EQ(line->transform().localPosition(), Vec3(-4.f, 3.f, 15.f));
  EXPECT_FLOAT_EQ(world.time.timeScale, PowerLine::SlowMoScale);
  EXPECT_TRUE(CameraManager::isNewOffset);
  EXPECT_EQ(CameraManager::offset_pos, StaticValues::CameraPowerOffset);
  EXPECT_EQ(CameraManager::offset_rot, StaticValues::CameraPowerRotate);
  ASSERT_GE(line->rends.size(), 6u) << "five zones and the needle";
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(line->rends[i]->sharedMaterial(0), line->mats[i].get());
  Run(1);
  EXPECT_TRUE(line->anim->IsInState(0, "show"));

  TapAt(45.f);
  const double stoppedAt = world.time.time;
  const Vec3 where = line->transform().position();
  while (line->IsActive()) Run(1);
  EXPECT_NEAR(world.time.time - stoppedAt, PowerLine::HideDelay, 0.02);
  EXPECT_TRUE(line->anim->IsInState(0, "hide"));
  while (line->transform().parent() != MainPlayer::thisTransform) Run(1);
  EXPECT_NEAR(world.time.time - stoppedAt, PowerLine::ResetParentDelay, 0.02);
  EXPECT_LT(glm::length(line->transform().position() - where), 1e-3f) << "the runner stood still";

  line->ResetRange();
  EXPECT_TRUE(line->anim->IsInState(0, "stay"));
  EXPECT_FALSE(line->anim->enabled());
}
