/*
 * Checks the bookkeeping of a run from begin to finish on the runner fixture's small world, with
 * icon images made here in place of a loaded scene. The tests call the run logic directly and then
 * read its counters, the shared game data, the icon colours and the camera. Since a begin is
 * refused while a run is under way, a test that begins twice has to finish the first run in
 * between.
 */
#include "tests/runner/RunnerFixture.h"

#include "engine/audio/Haptics.h"
#include "engine/ui/Image.h"
#include "presentation/CameraManager.h"
#include "run/IngameLogic.h"
#include "runner/StartControl.h"

class IngameLogicTest : public RunnerFixture {
 protected:
  // The reference below is bound before this body runs, so the base fixture must already have set
  // the instance.
  IngameLogicTest() {
    for (int i = 0; i < 3; ++i) logic.img_keys.push_back(&world.CreateObject("Key").AddComponent<Image>());
    for (int i = 0; i < 3; ++i) logic.img_hearts.push_back(&world.CreateObject("Heart").AddComponent<Image>());
  }
  IngameLogic& logic = *IngameLogic::Instance;
  // An icon counts as filled when its colour equals the first entry of color_items exactly.
  bool Filled(const Image* i) const { return i->color == logic.color_items[0]; }
};

TEST_F(IngameLogicTest, BeginIngameResetsTheCountersAndSetsTheRunnerGoing) {
  data->fires = 4;
  logic.hit_count = logic.coins_count = logic.checkpoints = 2;
  logic.BeginIngame();
  EXPECT_EQ(data->fires, 0);
  EXPECT_EQ(logic.heart_count, 3);
  EXPECT_EQ(logic.hit_count + logic.coins_count + logic.kicks_count + logic.checkpoints, 0);
  EXPECT_TRUE(player->isRun);
  EXPECT_TRUE(StartControl::Instance->enabled());
  EXPECT_EQ(CameraManager::Instance->cam_game_body->xDamping, 0.f);
  EXPECT_FALSE(control->enabled());
  // Control is still off when BeginIngame returns and comes on only as the world runs.
  Run(1);
  EXPECT_TRUE(control->enabled());
  Run(6);
  EXPECT_EQ(CameraManager::Instance->cam_game_body->xDamping, 0.5f);  // restored after 0.1 s
  for (const Image* h : logic.img_hearts) EXPECT_TRUE(Filled(h));
}

TEST_F(IngameLogicTest, KeyIconsShowTheKeysHeld) {
  data->keys = 2;
  logic.UpdateKeys();
  EXPECT_TRUE(Filled(logic.img_keys[0]));
  EXPECT_TRUE(Filled(logic.img_keys[1]));
  EXPECT_FALSE(Filled(logic.img_keys[2]));
}

TEST_F(IngameLogicTest, LostRunLowersDifficultyOnlyWhenTheLastHeartWentAndAboveZero) {
  struct Case {
    int hearts, difficulty, after;
  };
  // With 2 hearts left difficulty stays 2; with none it drops from 2 to 1, and 0 stays 0.
  for (const Case c : {Case{2, 2, 2}, Case{0, 2, 1}, Case{0, 0, 0}}) {
    logic.BeginIngame();
    data->fires = 3;
    // Set after BeginIngame, which puts the hearts back to 3.
    logic.heart_count = c.hearts;
    data->difficulty = c.difficulty;
    Log::StartCapture();
    logic.GameFinish(false);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("GAME FINISH"));
    EXPECT_EQ(data->difficulty, c.after) << c.hearts << " " << c.difficulty;
    EXPECT_EQ(data->fires, 0);
    EXPECT_FALSE(logic.FinishResult);
    EXPECT_EQ(CameraManager::Instance->cam_game_body->followOffset, StaticValues::CameraKickOffset);
    EXPECT_EQ(CameraManager::Instance->cam_game_aim->trackedObjectOffset, StaticValues::CameraBackRotate);
    EXPECT_TRUE(CameraManager::isRotation);
    EXPECT_FALSE(StartControl::Instance->enabled());
  }
}

TEST_F(IngameLogicTest, WonRunKeepsTheFirePoints) {
  logic.BeginIngame();
  data->fires = 3;
  logic.GameFinish(true);
  EXPECT_TRUE(logic.FinishResult);
  EXPECT_EQ(data->fires, 3);
}

TEST_F(IngameLogicTest, HeartsAndCheckpointsCount) {
  logic.BeginIngame();
  logic.DeductHeart();
  EXPECT_EQ(logic.heart_count, 2);
  EXPECT_EQ(logic.hit_count, 1);
  // Hearts empty from the end: going from 3 to 2 clears index 2.
  EXPECT_FALSE(Filled(logic.img_hearts[2]));
  EXPECT_TRUE(Filled(logic.img_hearts[1]));
  // Taken as a baseline, so pulses from earlier steps don't count.
  const auto pulses = world.haptics().count(HapticPulse::Success);
  logic.CheckpointPass();
  EXPECT_EQ(logic.checkpoints, 1);
  EXPECT_EQ(world.haptics().count(HapticPulse::Success), pulses + 1);
}

TEST_F(IngameLogicTest, ARunUnderWayIsNotBegunAgainUntilItEnds) {
  logic.BeginIngame();
  logic.DeductHeart();
  Log::StartCapture();
  logic.BeginIngame();
  Log::StopCapture();
  EXPECT_TRUE(Log::CapturedContains("a run is under way"));
  EXPECT_EQ(logic.heart_count, 2) << "the counters carry on";
  EXPECT_EQ(logic.hit_count, 1);
  logic.GameFinish(false);
  logic.BeginIngame();
  EXPECT_EQ(logic.heart_count, 3);
  EXPECT_EQ(logic.hit_count, 0);
}
