// A fixed course for measurements (balance runs, soaks): each time the menu prepares a level,
// the course's next level and difficulty are put in the record instead of the game's own
// progression, and while a difficulty is given the game's own steps up and down stay off. The
// course is every level at the first difficulty, then every level at the next, and so on; it
// starts again after its last step. Every step builds its level afresh, also the one still
// loaded. Lives on an object that survives scene loads.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"

class GameData;
class World;

class LevelPlan : public Component {
 public:
  static LevelPlan* Instance;

  std::vector<int> levels;        // empty: the game chooses
  std::vector<int> difficulties;  // empty: the game's own steps

  void Awake() override;
  // The next step into the record; the menu calls it before the season is calculated.
  void Apply(GameData& g);
  // Steps applied so far; a level's replay starts its course at the step of its level.
  size_t step() const { return step_; }

 private:
  friend void AddLevelPlan(World&, std::vector<int>, std::vector<int>, size_t);
  size_t step_ = 0;
};

void AddLevelPlan(World& world, std::vector<int> levels, std::vector<int> difficulties, size_t firstStep = 0);
