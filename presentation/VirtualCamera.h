// Our virtual camera: it drives a rendering Camera every late update from a target.
//  - follow part: the wanted position is target + followOffset (in world axes, or turned with
//    the target when bound to it); the camera moves there with per-axis damping;
//  - aim part: it looks at target + trackedObjectOffset, the looked-at point moving with
//    horizontal (x, z) and vertical (y) damping;
//  - lens: field of view, far clip plane and roll (dutch, degrees), copied to the output;
//  - shakes: the displacements of its impulse sources are added to the final position.
// Damping d is the time (scaled seconds) in which about 99 % of a gap closes; 0 snaps.
//
// Contract: its LateUpdate must run after the target has moved for the frame (the scene creates
// the target's mover first).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Camera;
class CameraImpulse;

class VirtualCamera : public Component {
 public:
  enum class BindingMode { WorldSpace, LockToTarget };
  struct FollowPart {
    Vec3 followOffset{0.f, 5.f, -10.f};
    float xDamping = 1.f, yDamping = 1.f, zDamping = 1.f, angularDamping = 1.f;
    BindingMode bindingMode = BindingMode::WorldSpace;
  };
  struct AimPart {
    Vec3 trackedObjectOffset{0.f};
    float horizontalDamping = 1.f, verticalDamping = 1.f;
  };
  struct Lens {
    float fieldOfView = 60.f;
    float farClipPlane = 1000.f;
    float dutch = 0.f;
  };

  Transform* follow = nullptr;
  Camera* output = nullptr;
  FollowPart body;
  AimPart aim;
  Lens lens;
  std::vector<CameraImpulse*> impulses;

  void LateUpdate() override;
  // Puts the camera where it wants to be at once (no damping), e.g. after a teleport.
  void Snap();

  const Vec3& position() const { return position_; }
  const Vec3& lookPoint() const { return look_; }

 private:
  Vec3 WantedPosition() const;
  void Apply();
  Vec3 position_{0.f};
  Vec3 look_{0.f};
  Quat heading_{1.f, 0.f, 0.f, 0.f};
  bool placed_ = false;
};
