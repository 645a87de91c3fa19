// A perspective camera on its object: it looks along the object's forward (+z) with the
// object's up, then rolls by `roll` degrees about that axis. The aspect ratio follows
// World::screen unless aspect is set above 0.
//
// Matrices are GL's: view() maps world space to a right-handed eye space looking down -z,
// projection() maps that to clip space with depth in [-1, 1].
// The main camera (RenderWorld::mainCamera) is the one set explicitly, else the first enabled
// camera on an active object tagged "MainCamera".
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Frustum.h"

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Camera : public Component {
 public:
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  float roll = 0.f;    // degrees, counter-clockwise on screen
  float aspect = 0.f;  // width / height; 0 follows the screen
  Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  // With an alpha above 0 the sky is a gradient from this colour at the horizon up to
  // backgroundColor; otherwise it is backgroundColor throughout.
  Vec4 horizonColor{0.f};
  bool allowMSAA = true;
  uint32_t cullingMask = 0xffffffffu;  // object layers this camera draws and sees

  void Awake() override;
  void OnDestroy() override;

  float aspectRatio() const;
  Mat4 view() const;
  Mat4 projection() const;
  Mat4 viewProjection() const { return projection() * view(); }
  Frustum frustum() const { return Frustum::FromMatrix(viewProjection()); }
  bool Sees(int layer) const { return Sees(cullingMask, layer); }
  static bool Sees(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

  // Screen pixels with the origin at the top left (as pointer positions are); z is the distance
  // along the view axis (negative behind the camera).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Ray ScreenPointToRay(const Vec2& pixels) const;
};
