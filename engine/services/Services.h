// The publisher-services simulator. (Being built.)
#pragma once

class World;

class Services {
 public:
  explicit Services(World& world) : world_(world) {}
  void Update(float realDelta);

 private:
  World& world_;
};
