// Conversions between our GLM types and Bullet's. Bullet quaternions are (x, y, z, w).
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/Math.h"

namespace bt {

inline btVector3 From(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion From(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform From(const Vec3& p, const Quat& q) { return btTransform(From(q), From(p)); }
inline Vec3 To(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat To(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace bt
