// The game's one camera. The game never moves it directly: it moves the target (CameraFollow)
// and changes the virtual camera's follow offset, aim offset, damping and roll, either at once
// or by a fixed step per frame. Also owns slow motion (the global time scale and its return to
// 1), the camera shakes, the screen-shape adaptation and the frame-rate and screen-sleep
// settings.
//
// Per frame (Update), only the flag-guarded steps, in order: follow offset step (0.5 units),
// aim offset step (5 units), slow-motion return (+0.01 time scale, single precision), roll.
// The steps are per frame, not per second.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "presentation/VirtualCamera.h"

class Camera;
class CameraImpulse;

class CameraManager : public Component {
 public:
  static CameraManager* Instance;
  static Transform* thisTransform;

  static constexpr float FollowStep = 0.5f;
  static constexpr float AimStep = 5.f;
  static constexpr float SlowMoStep = 0.01f;
  static constexpr float TabletRatio = 1.72f;
  static constexpr int TargetFrameRate = 60;

  Camera* MainCamera = nullptr;
  VirtualCamera* cam_game = nullptr;
  VirtualCamera::FollowPart* cam_game_body = nullptr;
  VirtualCamera::AimPart* cam_game_aim = nullptr;
  std::vector<CameraImpulse*> cam_impulse;
  float cur_rotate = 0.f;
  float rotate_target = 0.f;
  // Default damping: follow x, y, z, angular; aim horizontal, vertical.
  std::array<float, 6> cam_game_values{};
  Transform* trans_sky = nullptr;

  static Vec3 offset_pos;
  static Vec3 offset_rot;
  static bool isNewOffset;
  static bool isNewRotate;
  static bool isRotation;
  static bool isSlowMo;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetFollowOffset(const Vec3& value, bool smoothChange);
  void SetRotateOffset(const Vec3& value, bool smoothChange);
  // All six damping values; 0 makes the camera snap.
  void GameSceneSmooth(float value);
  void RestoreSmooth();
  // RestoreSmooth after 0.1 s of scaled time.
  void RestoreGameSceneSmooth();
  void SlowMoActivate(float time, float scale);
  void OutSlowMo();
  void Impulse(int impusleID);
  void StartRotation();
  void BackRotation();
  void SetDistance(float value);
  void SetLens(float value);
  void SetMSAA(bool value);
  void SetBindingMode(VirtualCamera::BindingMode mode);
  void UpdateCameraResolution();

  EZ_OPS(CameraManager, EZ_OP(RestoreSmooth), EZ_OP(OutSlowMo), EZ_OP(StartRotation), EZ_OP(BackRotation))
};
