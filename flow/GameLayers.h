// Object layers the game gives a meaning to.
#pragma once

#include <cstdint>

namespace GameLayers {
inline constexpr int Default = 0;
// The ground: the only layer the down rays of the runner, the teammates and the shadows hit.
inline constexpr int Terrain = 8;
inline constexpr uint32_t Mask(int layer) { return 1u << layer; }
}  // namespace GameLayers
