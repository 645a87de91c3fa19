/*
 * Drives the virtual camera from requests made by the rest of the game. Setters either write a
 * value at once or store a target and raise a flag; Update then advances each flagged change and,
 * for the offsets and slow motion, lowers the flag on arrival. The targets and flags are static,
 * so they are shared state that Awake resets for each new camera object. Most methods do nothing
 * when no virtual camera was found.
 */
#include "presentation/CameraManager.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "presentation/CameraImpulse.h"
#include "presentation/ScreenShape.h"

CameraManager* CameraManager::Instance = nullptr;
Transform* CameraManager::thisTransform = nullptr;
Vec3 CameraManager::offset_pos{0.f};
Vec3 CameraManager::offset_rot{0.f};
bool CameraManager::isNewOffset = false;
bool CameraManager::isNewRotate = false;
bool CameraManager::isRotation = false;
bool CameraManager::isSlowMo = false;

void CameraManager::Awake() {
  world().RegisterSlot(Instance, this);
  thisTransform = &transform();
  // Statics outlive the component, so values left by an earlier camera would otherwise carry over
  // into this one.
  offset_pos = offset_rot = Vec3(0.f);
  isNewOffset = isNewRotate = isRotation = isSlowMo = false;
  cam_impulse.clear();
  gameObject().GetComponentsInChildren(cam_impulse, true);
  MainCamera = gameObject().GetComponentInChildren<Camera>(true);
  cam_game = gameObject().GetComponentInChildren<VirtualCamera>(true);
  if (cam_game) {
    // These point into cam_game itself, so they are valid only as long as it is.
    cam_game_body = &cam_game->body;
    cam_game_aim = &cam_game->aim;
    cam_game->impulses = cam_impulse;
  }
  world().screen.targetFrameRate = TargetFrameRate;
  // The defaults must be set before RestoreSmooth, which copies them into the camera.
  cam_game_values = {0.5f, 1.f, 1.f, 1.f, 1.f, 1.f};
  RestoreSmooth();
  world().screen.neverSleep = true;
}

void CameraManager::OnDestroy() {
  // Cleared only if it is still this object's transform, so a camera that has already taken over
  // keeps its own.
  if (thisTransform == &transform()) thisTransform = nullptr;
}

void CameraManager::Start() { UpdateCameraResolution(); }

void CameraManager::Update() {
  if (!cam_game) return;
  if (isNewOffset) {
    // An offset 1.2 units away arrives in three frames: 0.5, 0.5, then the remaining 0.2.
    cam_game_body->followOffset = math::MoveTowards(cam_game_body->followOffset, offset_pos, FollowStep);
    const Vec3 d = cam_game_body->followOffset - offset_pos;
    if (glm::dot(d, d) < 1e-10f) isNewOffset = false;
  }
  if (isNewRotate) {
    cam_game_aim->trackedObjectOffset = math::MoveTowards(cam_game_aim->trackedObjectOffset, offset_rot, AimStep);
    const Vec3 d = cam_game_aim->trackedObjectOffset - offset_rot;
    if (glm::dot(d, d) < 1e-10f) isNewRotate = false;
  }
  if (isSlowMo) {
    float& scale = world().time.timeScale;
    // From a scale of 0.4 the return takes about 60 frames, whatever their length.
    scale += SlowMoStep;
    if (scale >= 1.f) {
      scale = 1.f;
      isSlowMo = false;
    }
  }
  if (isRotation) {
    // Eases by a share of the remaining angle: at 60 frames per second a 30 degree gap closes by
    // 0.5 in the first frame. The clamp stops a frame longer than a second from overshooting.
    cur_rotate += (rotate_target - cur_rotate) * math::Clamp01(world().time.deltaTime);
    cam_game->lens.dutch = cur_rotate;
  }
}

// An immediate change also lowers the flag, which cancels a glide still under way.
void CameraManager::SetFollowOffset(const Vec3& value, bool smoothChange) {
  offset_pos = value;
  isNewOffset = smoothChange;
  if (!smoothChange && cam_game_body) cam_game_body->followOffset = value;
}

void CameraManager::SetRotateOffset(const Vec3& value, bool smoothChange) {
  offset_rot = value;
  isNewRotate = smoothChange;
  if (!smoothChange && cam_game_aim) cam_game_aim->trackedObjectOffset = value;
}

void CameraManager::GameSceneSmooth(float value) {
  if (!cam_game) return;
  cam_game_body->xDamping = cam_game_body->yDamping = cam_game_body->zDamping = value;
  cam_game_body->angularDamping = value;
  cam_game_aim->horizontalDamping = cam_game_aim->verticalDamping = value;
}

void CameraManager::RestoreSmooth() {
  if (!cam_game) return;
  const auto& v = cam_game_values;
  cam_game_body->xDamping = v[0];
  cam_game_body->yDamping = v[1];
  cam_game_body->zDamping = v[2];
  cam_game_body->angularDamping = v[3];
  cam_game_aim->horizontalDamping = v[4];
  cam_game_aim->verticalDamping = v[5];
}

void CameraManager::RestoreGameSceneSmooth() { Invoke("RestoreSmooth", 0.1f); }

void CameraManager::SlowMoActivate(float time, float scale) {
  // A pending OutSlowMo from an earlier call would end the new slow motion early, and a return
  // already running would raise the scale again, so both are stopped first.
  CancelInvoke("OutSlowMo");
  isSlowMo = false;
  Invoke("OutSlowMo", time);
  world().time.timeScale = scale;
}

void CameraManager::OutSlowMo() { isSlowMo = true; }

void CameraManager::Impulse(int impusleID) {
  if (impusleID < 0 || size_t(impusleID) >= cam_impulse.size()) {
    Log::Warning("no camera shake number %d", impusleID);
    return;
  }
  cam_impulse[size_t(impusleID)]->GenerateImpulse();
}

void CameraManager::StartRotation() {
  cur_rotate = 0.f;
  // Rolls to either side with even odds.
  rotate_target = world().random.Range(0, 100) < 50 ? -30.f : 30.f;
  isRotation = true;
}

void CameraManager::BackRotation() {
  isRotation = false;
  if (cam_game) cam_game->lens.dutch = 0.f;
}

void CameraManager::SetDistance(float value) {
  if (cam_game) cam_game->lens.farClipPlane = value;
  // Keeps the sky 0.1 in front of the far plane, so that it is not clipped.
  if (trans_sky) trans_sky->SetLocalPosition(Vec3(0.f, 0.f, value - 0.1f));
}

void CameraManager::SetLens(float value) {
  if (cam_game) cam_game->lens.fieldOfView = value;
}

void CameraManager::SetMSAA(bool value) {
  if (MainCamera) MainCamera->allowMSAA = value;
}

void CameraManager::SetBindingMode(VirtualCamera::BindingMode mode) {
  if (cam_game) cam_game_body->bindingMode = mode;
}

// The field of view follows height over width. A 1080 by 1920 screen gives 1.78, no tablet, and
// about 89 degrees; 1536 by 2048 gives 1.33, a tablet, and 80 degrees.
void CameraManager::UpdateCameraResolution() {
  const Screen& s = world().screen;
  const float ratio = float(s.height) / float(s.width > 0 ? s.width : 1);
  const bool isTab = ratio < TabletRatio;
  world().events.Raise(ScreenShape{isTab});
  SetLens(isTab ? ratio * 1.2f * 50.f : ratio * 50.f);
}
