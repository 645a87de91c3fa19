// Vector maths on GLM plus the few helpers the game's rules are written in terms of:
// look and from-to rotations, spherical interpolation, move-towards, critically damped smoothing and
// Euler angles in degrees (applied z, then x, then y, as the game's tuning assumes).
#pragma once

#include <cmath>
#include <cstdint>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline const Vec3 Up{0.f, 1.f, 0.f};
inline const Vec3 Forward{0.f, 0.f, 1.f};
inline const Vec3 Right{1.f, 0.f, 0.f};

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A colour channel or weight in 0..1 as the byte a texture or vertex stores.
inline uint8_t UnitByte(float v) { return uint8_t(Clamp01(v) * 255.f + 0.5f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& deg) { return Euler(deg.x, deg.y, deg.z); }
// Euler angles in degrees in [0, 360) that Euler() turns back into q.
Vec3 EulerAngles(const Quat& q);

// Rotation whose forward (+z) points along dir and whose up is as close to up as possible.
Quat LookRotation(const Vec3& dir, const Vec3& up = Up);
// The shortest rotation that turns direction from onto direction to (lengths do not matter);
// identity when either is the zero vector.
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);

// Critically damped smoothing towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float dt, float maxSpeed = 1e30f);

Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace math
