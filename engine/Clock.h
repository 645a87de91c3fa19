// Frame time as the game sees it. The time scale is applied in one place: World::Frame.
#pragma once

#include <cmath>
#include <cstdint>

struct Clock {
  static constexpr float FixedStep = 0.02f;
  static constexpr float MaxFrame = 1.f / 3.f;
  static constexpr int MaxStepsPerFrame = 16;
  // A window's real frame times are kept to 0.1 ms, so a recorded one is stored in a byte or two
  // as a step from the last and plays back exactly.
  static constexpr int TicksPerSecond = 10000;
  static float FromTicks(int64_t ticks) { return float(ticks) / float(TicksPerSecond); }
  static float Quantise(double seconds) { return FromTicks(std::llround(seconds * TicksPerSecond)); }

  float timeScale = 1.f;
  // Inside FixedUpdate, deltaTime reads FixedStep.
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  double time = 0.0;          // scaled, drives the scheduler
  double unscaledTime = 0.0;  // real time since the world began
  double fixedTime = 0.0;
  int64_t frameCount = 0;
  int stepsThisFrame = 0;
  // Scaled time not yet consumed by fixed steps (0 .. FixedStep): how far drawing is between
  // the last physics step and the next.
  float accumulator() const { return accumulator_; }

 private:
  friend class World;
  float accumulator_ = 0.f;
  float frameDelta_ = 0.f;
};
