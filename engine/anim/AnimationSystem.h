// Advances every animator after the scheduled operations of a frame. (Being built.)
#pragma once

class World;

class AnimationSystem {
 public:
  explicit AnimationSystem(World& world) : world_(world) {}
  void Step(float dt);

 private:
  World& world_;
};
