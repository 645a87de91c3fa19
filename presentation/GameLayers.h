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
// Props that are knocked about (crates, balls, tumbleweeds): they meet what the default layer
// meets, and they are all that pushers meet.
inline constexpr int Props = 11;
// The "push" triggers riding on the bodies that knock props about: they meet props only, so no
// other contact (pickups, checkpoints, the finish, sensing spheres, traps, water) sees them.
inline constexpr int Pushers = 12;
inline constexpr uint32_t Mask(int layer) { return 1u << layer; }
}  // namespace GameLayers
