// Screens of widgets and their input. (Being built.)
#pragma once

class World;

class UISystem {
 public:
  explicit UISystem(World& world) : world_(world) {}
  void ProcessInput();

 private:
  World& world_;
};
