// Renderers, cameras and particle effects as data, drawn by the front end and checked for
// visibility headless too. (Being built.)
#pragma once

class World;

class RenderWorld {
 public:
  explicit RenderWorld(World& world) : world_(world) {}
  void UpdateVisibility();

 private:
  World& world_;
};
