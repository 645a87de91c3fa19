/*
 * Turns the time since the last impulse into a fading sine displacement; elapsed_ is the only
 * running state, so zeroing it restarts the shake.
 */
#include "presentation/CameraImpulse.h"

#include <cmath>

#include "engine/World.h"

void CameraImpulse::GenerateImpulse() { elapsed_ = 0.f; }

void CameraImpulse::Update() {
  if (active()) elapsed_ += world().time.deltaTime;
}

Vec3 CameraImpulse::Displacement() const {
  if (!active() || duration <= 0.f) return Vec3(0.f);
  // With the default values, 0.1 s gives a fade of 0.75 and a wave of about 0.95, so about 0.36
  // along the direction.
  const float fade = 1.f - elapsed_ / duration;
  const float wave = std::sin(elapsed_ * frequency * 6.2831853f);
  return direction * (amplitude * fade * wave);
}
