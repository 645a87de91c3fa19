#include "app/AutoplaySkill.h"

#include "engine/Math.h"

namespace {

// The trait's value at skill s on the line through (0.2, novice) and (0.9, expert), kept
// within the two beyond them so that skill 0 or 1 is no caricature.
float Between(float s, float novice, float expert) {
  const float t = math::Clamp((s - 0.2f) / 0.7f, -0.25f, 1.15f);
  return novice + (expert - novice) * t;
}

}  // namespace

AutoplaySkill AutoplaySkill::Of(float skill) {
  AutoplaySkill k;
  k.reaction = Between(skill, 0.4f, 0.15f);
  k.lookAhead = Between(skill, 30.f, 80.f);
  k.laneNoise = Between(skill, 2.4f, 0.3f);
  k.steerNoise = Between(skill, 0.45f, 0.05f);
  k.aimSpread = Between(skill, 18.f, 3.5f);
  k.greed = math::Clamp(Between(skill, 0.2f, 1.f), 0.f, 1.f);
  k.daring = math::Clamp(Between(skill, -0.4f, 1.f), 0.f, 1.f);
  k.foresight = math::Clamp(Between(skill, 0.2f, 0.9f), 0.f, 1.f);
  return k;
}
