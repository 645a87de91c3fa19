/*
 * Moves a damped eye point and a damped look point after a target, then writes the result to the
 * output camera. Snap and LateUpdate both end in Apply, which adds the shakes to a local copy of
 * the eye, so shake never feeds back into the damping.
 */
#include "presentation/VirtualCamera.h"

#include <cmath>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "presentation/CameraImpulse.h"

namespace {
// The part of a gap closed in dt with damping d: about 99 % after d seconds.
float Closed(float damping, float dt) {
  // Zero damping closes the whole gap, and the division below is skipped.
  if (damping <= 0.f) return 1.f;
  // With damping 1 and dt 0.5 this gives 1 - e^-2.3 = 0.9; two such steps leave 0.01, just as one
  // step of 1 does.
  return 1.f - std::exp(-4.6051702f * dt / damping);
}
}  // namespace

Vec3 VirtualCamera::WantedPosition() const {
  const Vec3 target = follow->position();
  return body.bindingMode == BindingMode::LockToTarget ? target + heading_ * body.followOffset
                                                       : target + body.followOffset;
}

void VirtualCamera::Snap() {
  if (!follow) return;
  heading_ = follow->rotation();
  position_ = WantedPosition();
  look_ = follow->position() + aim.trackedObjectOffset;
  placed_ = true;
  Apply();
}

void VirtualCamera::LateUpdate() {
  if (!follow) return;
  if (!placed_) {
    Snap();
    return;
  }
  const float dt = world().time.deltaTime;
  // The heading turns first because WantedPosition uses it when locked to the target.
  heading_ = math::Slerp(heading_, follow->rotation(), Closed(body.angularDamping, dt));
  const Vec3 wanted = WantedPosition();
  position_.x += (wanted.x - position_.x) * Closed(body.xDamping, dt);
  position_.y += (wanted.y - position_.y) * Closed(body.yDamping, dt);
  position_.z += (wanted.z - position_.z) * Closed(body.zDamping, dt);
  const Vec3 lookWanted = follow->position() + aim.trackedObjectOffset;
  const float h = Closed(aim.horizontalDamping, dt);
  look_.x += (lookWanted.x - look_.x) * h;
  look_.z += (lookWanted.z - look_.z) * h;
  look_.y += (lookWanted.y - look_.y) * Closed(aim.verticalDamping, dt);
  Apply();
}

void VirtualCamera::Apply() {
  if (!output) return;
  Vec3 shake(0.f);
  for (const CameraImpulse* i : impulses) shake += i->Displacement();
  Transform& t = output->transform();
  const Vec3 eye = position_ + shake;
  const Vec3 dir = look_ - eye;
  // An eye on the look point gives no direction, so the old rotation stays.
  const Quat facing = glm::dot(dir, dir) > 1e-8f ? math::LookRotation(dir, math::Up) : t.rotation();
  t.SetPositionAndRotation(eye, facing);
  output->fieldOfView = lens.fieldOfView;
  output->farClipPlane = lens.farClipPlane;
  output->roll = lens.dutch;
}
