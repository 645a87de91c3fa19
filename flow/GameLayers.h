// Object layers the game gives a meaning to.
#pragma once

#include <cstdint>

namespace GameLayers {
inline constexpr int Default = 0;
// The ground: the only layer the down rays of the runner, the teammates and the shadows hit.
inline constexpr int Terrain = 8;
// Parts that stand or roll on the ground and meet nothing else: the feet of defenders and
// teammates, the solid cores of flying traps, the pieces of a burst.
inline constexpr int EnemyFeet = 9;
// Defenders' ragdolls: they land on the ground and on each other, never on the runner's way.
inline constexpr int Ragdoll = 10;
inline constexpr uint32_t Mask(int layer) { return 1u << layer; }
}  // namespace GameLayers
