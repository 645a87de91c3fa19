// A landing circle of the end zone (tag "block", a trigger collider): the thrown ball that
// lands in it takes its multiplier for the run's reward and plays its hit effect. Each run the
// zone gives it its multiplier and moves it to a new random place across the lane at its own
// distance; its label shows the multiplier ("1.3x").
#pragma once

#include "engine/Component.h"

class ParticleEffect;
class TextMesh;
class Transform;

// Set in the content; no behaviour depends on it.
enum class CircleType { mul = 0, coins = 1 };

class FinishCircle : public Component {
 public:
  // Local x of a new place: anywhere in [-HalfSpread, HalfSpread].
  static constexpr float HalfSpread = 17.f;

  CircleType type = CircleType::mul;
  Transform* thisTransform = nullptr;
  TextMesh* text = nullptr;
  float multiply = 0.f;
  ParticleEffect* prt = nullptr;

  void Awake() override;
  void OnDestroy() override;

  // multiply = mul, a new local x, local height 0, and the label "<mul>x" (7 significant digits).
  void PrepareFinishCircle(float mul);
  void PlayPrtCircle();

  EZ_OPS(FinishCircle, EZ_OP(PlayPrtCircle))
};
