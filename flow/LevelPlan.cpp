/*
 * Turns one growing step counter into a pair of level and difficulty: the remainder by the number
 * of levels picks the level, the quotient picks the difficulty.
 */
#include "flow/LevelPlan.h"

#include <algorithm>

#include "engine/World.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

LevelPlan* LevelPlan::Instance = nullptr;

void AddLevelPlan(World& world, std::vector<int> levels, std::vector<int> difficulties, size_t firstStep) {
  GameObject& o = world.CreateObject("LevelPlan");
  o.dontDestroyOnLoad = true;
  LevelPlan& plan = o.AddComponent<LevelPlan>();
  plan.levels = std::move(levels);
  plan.difficulties = std::move(difficulties);
  plan.step_ = firstStep;
}

void LevelPlan::Awake() { world().RegisterSlot(Instance, this); }

void LevelPlan::Apply(GameData& g) {
  // An empty list counts as one entry, which keeps the remainders and the division below from a
  // zero divisor.
  const size_t perDifficulty = std::max<size_t>(levels.size(), 1);
  const size_t steps = perDifficulty * std::max<size_t>(difficulties.size(), 1);
  // With two levels and three difficulties, step 9 wraps to k = 3, which is the second level at
  // the second difficulty.
  const size_t k = step_++ % steps;
  if (!levels.empty()) {
    const int level = levels[k % perDifficulty];
    g.cur_season_id = level / StaticValues::SeasonLevelMax;
    g.cur_season_lvl_id = level % StaticValues::SeasonLevelMax;
    g.next_season_id = std::min(g.cur_season_id + 1, StaticValues::SeasonMax - 1);
  }
  g.difficultyFixed = !difficulties.empty();
  if (g.difficultyFixed) g.difficulty = difficulties[k / perDifficulty];
}
