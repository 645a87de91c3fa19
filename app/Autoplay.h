// The --autoplay bot: taps Play when the menu's Play screen is up (through UISystem::Press, as
// a finger would) and steers with a real finger: it holds the pointer and slides it at the
// speed that makes the runner head for the middle of the lane. After N finished runs (0 = no
// limit) it asks the world to quit. Lives on an object that survives scene loads.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class World;

class Autoplay : public Component {
 public:
  static constexpr float MenuDelay = 0.5f;  // seconds the Play screen is up before the tap
  static constexpr float Edge = 40.f;       // pixels from the screen's sides where the finger lifts
  static constexpr float MaxSteer = 40.f;

  int levels = 0;
  int finished = 0;

  void Update() override;

 private:
  void Steer(float sens, float x, float vx);
  float menuTimer_ = 0.f;
  bool wasRunning_ = false;
  bool fingerDown_ = false;
  float fingerX_ = 0.f;
};

void AddAutoplay(World& world, int levels);
