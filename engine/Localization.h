// Term tables per language code. (Being built.)
#pragma once

class World;

class Localization {
 public:
  explicit Localization(World& world) : world_(world) {}

 private:
  World& world_;
};
