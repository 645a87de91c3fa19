/*
 * Builds the camera's matrices from its transform and lens fields and uses them to go between
 * world points and screen pixels. They are worked out afresh on each call, so a changed field or
 * screen size takes effect at once. Awake and OnDestroy pair the registration with the render
 * world.
 */
#include "engine/render/Camera.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderWorld.h"

void Camera::Awake() { world().render().Register(*this); }
void Camera::OnDestroy() { world().render().Unregister(*this); }

float Camera::aspectRatio() const {
  if (aspect > 0.f) return aspect;
  const Screen& s = world().screen;
  return s.width > 0 && s.height > 0 ? float(s.width) / float(s.height) : 1.f;
}

Mat4 Camera::view() const {
  // Roll turns the camera about its own forward axis, as a z rotation of its transform would.
  const Quat q = transform().rotation() * glm::angleAxis(roll * math::Deg2Rad, math::Forward);
  const Mat4 eye = glm::translate(Mat4(1.f), transform().position()) * glm::mat4_cast(q);
  // Our eye looks along +z in a left-handed world; GL's looks down -z in a right-handed one.
  return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(eye);
}

Mat4 Camera::projection() const {
  const float nearPlane = nearClipPlane > 0.f ? nearClipPlane : 0.01f;
  // The far plane must lie beyond the near one, or the depth range collapses: near 0.3 with far
  // 0.2 gives far 1.3.
  const float farPlane = farClipPlane > nearPlane ? farClipPlane : nearPlane + 1.f;
  return glm::perspective(math::Clamp(fieldOfView, 1.f, 179.f) * math::Deg2Rad, aspectRatio(), nearPlane,
                          farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& p) const {
  const Screen& s = world().screen;
  const Vec4 eye = view() * Vec4(p, 1.f);
  const Vec4 clip = projection() * eye;
  const float w = clip.w != 0.f ? clip.w : 1e-6f;
  const Vec2 ndc(clip.x / w, clip.y / w);
  // Pixel y runs down while NDC y runs up: NDC (0, 0.5) on an 800 x 600 screen gives (400, 150).
  return {(ndc.x + 1.f) * 0.5f * float(s.width), (1.f - ndc.y) * 0.5f * float(s.height), -eye.z};
}

Ray Camera::ScreenPointToRay(const Vec2& pixels) const {
  const Screen& s = world().screen;
  const Vec2 ndc(pixels.x / float(std::max(s.width, 1)) * 2.f - 1.f,
                 1.f - pixels.y / float(std::max(s.height, 1)) * 2.f);
  const Mat4 inv = glm::inverse(viewProjection());
  // The pixel is carried back from GL's near depth -1 and far depth 1. Dividing by w undoes the
  // perspective; the ray starts on the near plane, not at the eye.
  const Vec4 a = inv * Vec4(ndc, -1.f, 1.f);
  const Vec4 b = inv * Vec4(ndc, 1.f, 1.f);
  const Vec3 nearPoint = Vec3(a) / a.w, farPoint = Vec3(b) / b.w;
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}
