/*
 * Runs the camera manager frame by frame in a runner world and checks where its values stand after
 * a given number of frames. Gradual offset changes, the return from slow motion and the roll only
 * set a goal or a flag when called; the frames that Run plays then move the values. The static
 * flags isNewOffset, isNewRotate and isSlowMo tell whether such a change is still under way. The
 * screen shape test stands apart, building a small world and camera rig for each size.
 */
#include "tests/runner/RunnerFixture.h"

#include "engine/render/Camera.h"
#include "presentation/CameraManager.h"
#include "presentation/VirtualCamera.h"

class CameraManagerTest : public RunnerFixture {
 protected:
  // Bound while the fixture is being constructed, so the RunnerFixture base must already have
  // created the manager by then.
  CameraManager& cam = *CameraManager::Instance;
  Vec3 Follow() const { return cam.cam_game_body->followOffset; }
};

TEST_F(CameraManagerTest, GradualOffsetsStepHalfAUnitAndFiveUnitsPerFrame) {
  cam.SetFollowOffset(Vec3(0.f), false);
  cam.SetRotateOffset(Vec3(0.f), false);
  // The follow offset needs four steps of 0.5 to reach 2. The aim offset goes 5, 10, 12: its last
  // step is cut to the 2 units left, so it lands exactly and does not overshoot.
  cam.SetFollowOffset(Vec3(0.f, 0.f, 2.f), true);
  cam.SetRotateOffset(Vec3(0.f, 0.f, 12.f), true);
  Run(1);
  EXPECT_FLOAT_EQ(Follow().z, 0.5f);
  EXPECT_FLOAT_EQ(cam.cam_game_aim->trackedObjectOffset.z, 5.f);
  Run(2);
  EXPECT_FLOAT_EQ(Follow().z, 1.5f);
  EXPECT_EQ(cam.cam_game_aim->trackedObjectOffset.z, 12.f);
  EXPECT_FALSE(CameraManager::isNewRotate);
  Run(1);
  EXPECT_EQ(Follow().z, 2.f);
  EXPECT_FALSE(CameraManager::isNewOffset);
  cam.SetFollowOffset(Vec3(0.f, 0.3f, 2.f), true);  // less than a step: lands in one frame
  Run(1);
  EXPECT_EQ(Follow(), Vec3(0.f, 0.3f, 2.f));
  EXPECT_FALSE(CameraManager::isNewOffset);
}

TEST_F(CameraManagerTest, ImmediateChangeOverridesAGradualOneInTheSameFrame) {
  cam.SetFollowOffset(Vec3(10.f, 0.f, 0.f), true);
  cam.SetFollowOffset(Vec3(0.f, 3.f, 0.f), false);
  // Five frames, so that a gradual change still pending would have time to pull the offset away.
  Run(5);
  EXPECT_EQ(Follow(), Vec3(0.f, 3.f, 0.f));
  EXPECT_FALSE(CameraManager::isNewOffset);
}

TEST_F(CameraManagerTest, SlowMotionComesBackFrom005In96Frames) {
  cam.SlowMoActivate(0.f, 0.05f);
  EXPECT_EQ(world.time.timeScale, 0.05f);
  Run(1);  // OutSlowMo runs on the next frame, after this frame's ramp step
  ASSERT_TRUE(CameraManager::isSlowMo);
  int frames = 0;
  // The cap of 200 makes a return that never ends fail the count below instead of hanging the
  // test.
  while (CameraManager::isSlowMo && frames < 200) {
    Run(1);
    ++frames;
  }
  // Each frame adds 0.01 to the scale, and (1 - 0.05) / 0.01 gives 95.
  EXPECT_EQ(frames, 96);  // 95 in exact arithmetic; the single-precision sum falls short
  EXPECT_EQ(world.time.timeScale, 1.f);
}

TEST_F(CameraManagerTest, NewActivationDuringTheReturnStartsOverFromItsScale) {
  cam.SlowMoActivate(0.f, 0.05f);
  Run(20);
  const float mid = world.time.timeScale;
  ASSERT_GT(mid, 0.05f);
  cam.SlowMoActivate(0.f, mid);  // "stopped": the current scale
  EXPECT_FALSE(CameraManager::isSlowMo);
  // The first frame only starts the new return, so the scale has not moved yet; the first step of
  // 0.01 shows a frame later.
  Run(1);
  EXPECT_EQ(world.time.timeScale, mid);
  Run(1);
  EXPECT_FLOAT_EQ(world.time.timeScale, mid + 0.01f);
  cam.SlowMoActivate(1.f, 0.125f);  // waits a second of game time, 8 s of real time
  // At 60 frames a second this is 7 s, still inside the 8 s wait. The 2 s after it bring the total
  // to 9 s, when the return has begun.
  Run(60 * 7);
  EXPECT_EQ(world.time.timeScale, 0.125f);
  Run(60 * 2);
  EXPECT_GT(world.time.timeScale, 0.125f);
}

TEST(CameraScreen, FieldOfViewAndTabletByScreenShape) {
  struct Case {
    int w, h;
    bool tablet;
    float fov;
  };
  // The field of view is height / width times 50 on phones and times 60 on tablets. The last two
  // cases close in on the limit between them: 1.72 * 50 = 86, but 1.71 * 60 = 102.6.
  for (const Case c : {Case{1080, 1920, false, 1920.f / 1080.f * 50.f}, Case{1536, 2048, true, 80.f},
                       Case{100, 172, false, 86.f}, Case{100, 171, true, 1.71f * 60.f}}) {
    World world;
    world.screen.width = c.w;
    world.screen.height = c.h;
    GameObject& rig = world.CreateObject("Cameras");
    world.BeginBuild();
    world.CreateObject("MainCamera", &rig.transform).AddComponent<Camera>();
    world.CreateObject("GameCamera", &rig.transform).AddComponent<VirtualCamera>();
    auto& cam = rig.AddComponent<CameraManager>();
    world.EndBuild();
    cam.UpdateCameraResolution();
    EXPECT_NEAR(cam.cam_game->lens.fieldOfView, c.fov, 1e-3f) << c.w << "x" << c.h;
    EXPECT_EQ(world.screen.targetFrameRate, 60);
    EXPECT_TRUE(world.screen.neverSleep);
  }
}

TEST_F(CameraManagerTest, RollHeadsForPlusOrMinus30UntilBackRotation) {
  int negative = 0;
  for (int i = 0; i < 40; ++i) {
    cam.StartRotation();
    EXPECT_TRUE(cam.rotate_target == 30.f || cam.rotate_target == -30.f);
    // Adds 1 for each negative target. About 20 of 40 are expected, and the wide bounds only rule
    // out a sign that hardly varies.
    negative += cam.rotate_target < 0.f;
  }
  EXPECT_GT(negative, 5);
  EXPECT_LT(negative, 35);
  Run(60);
  const float after1 = std::abs(cam.cur_rotate);
  // Eleven seconds in all, and the roll is still short of 30: it closes in on the target without
  // reaching it.
  Run(600);
  EXPECT_GT(std::abs(cam.cur_rotate), after1);
  EXPECT_LT(std::abs(cam.cur_rotate), 30.f);
  EXPECT_EQ(cam.MainCamera->roll, cam.cur_rotate);
  cam.BackRotation();
  Run(1);
  EXPECT_EQ(cam.MainCamera->roll, 0.f);
}

TEST_F(CameraManagerTest, VirtualCameraSitsAtTargetPlusOffsetAndLooksAtTheAimPoint) {
  // Zero smoothing removes the lag, so the camera can be compared exactly with target plus offset.
  // RestoreSmooth below brings the damping back to 0.5.
  cam.GameSceneSmooth(0.f);
  cam.SetFollowOffset(StaticValues::CameraIngameOffset_gen, false);
  cam.SetRotateOffset(StaticValues::CameraGameRotate, false);
  Go();
  Run(30);
  const Vec3 target = player->FollowPosition();
  const Transform& eye = cam.MainCamera->transform();
  EXPECT_NEAR(glm::distance(eye.position(), target + StaticValues::CameraIngameOffset_gen), 0.f, 1e-3f);
  const Vec3 look = glm::normalize(target + StaticValues::CameraGameRotate - eye.position());
  // The dot product of two unit vectors is 1 only when they point the same way.
  EXPECT_NEAR(glm::dot(eye.forward(), look), 1.f, 1e-4f);
  cam.RestoreSmooth();
  EXPECT_EQ(cam.cam_game_body->xDamping, 0.5f);
  cam.SetDistance(150.f);
  Run(1);
  EXPECT_EQ(cam.MainCamera->farClipPlane, 150.f);
  // The sky sits 0.1 in front of the far plane, 150 - 0.1 = 149.9, so that it is not clipped.
  EXPECT_FLOAT_EQ(cam.trans_sky->localPosition().z, 149.9f);
}
