/*
 * Implements rotation, stepping and smoothing helpers on GLM types. Angles enter and leave in
 * degrees, while GLM works in radians. Nothing is kept between calls; SmoothDamp updates the
 * caller's velocity, which must be passed back next time.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace math {

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.f) return target;
  return current + d / len * maxDelta;
}

Quat Euler(float x, float y, float z) {
  const Quat qx = glm::angleAxis(x * Deg2Rad, Right);
  const Quat qy = glm::angleAxis(y * Deg2Rad, Up);
  const Quat qz = glm::angleAxis(z * Deg2Rad, Forward);
  return qy * qx * qz;
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  // A tiny negative angle such as -1e-6 rounds to exactly 360 after the addition, outside the
  // half-open range.
  return r >= 360.f ? 0.f : r;
}

Vec3 EulerAngles(const Quat& q) {
  // Inverse of R = Ry * Rx * Rz.
  const Mat4 m = glm::mat4_cast(q);
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(Clamp(sx, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y carries
    // the whole turn.
    x = sx > 0 ? 1.5707964f : -1.5707964f;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quat LookRotation(const Vec3& dir, const Vec3& up) {
  const float len = glm::length(dir);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = dir / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1) == f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const float a = glm::length(from), b = glm::length(to);
  if (a < 1e-6f || b < 1e-6f) return Quat(1, 0, 0, 0);
  // glm::rotation also takes the opposite case, turning about some axis perpendicular to from.
  return glm::rotation(from / a, to / b);
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
  // giving acos an invalid input.
  const float d = std::min(std::abs(glm::dot(a, b)), 1.f);
  return 2.f * std::acos(d) * Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.f) return to;
  // 90 degrees apart with maxDegrees 30 goes a third of the way.
  return glm::slerp(from, to, maxDegrees / angle);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x): smoothTime 1 and dt 0.5 give x = 1 and e = 0.368. From 0 at rest towards
  // 10, the call then returns about 2.63 and leaves velocity near 7.37.
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = goal + (change + temp) * e;
  // True when the step has passed the target, from either side; out then lands on it and velocity
  // becomes 0, so there is no swing back.
  if ((target - current > 0.f) == (out > target)) {
    out = target;
    velocity = dt > 0.f ? (out - target) / dt : 0.f;
  }
  return out;
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float dt, float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies scale before rotation; the position in the last column comes after
  // both.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1.f);
  return m;
}

}  // namespace math
