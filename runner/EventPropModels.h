// The skin catalogue's seasonal props, copied under a level's event anchors
// (presentation/EventDecoration): Halloween "EventHalloween<N>" (0 a carved pumpkin, 1 a
// gravestone, 2 a bat on a post) and Christmas "EventChristmas<N>" (0 a snowman, 1 a present
// with a ribbon, 2 a small fir with a star), N in [0, PropCount).
//
// A copy is one object standing on its origin with a MeshRenderer and no collider: props are
// scenery the runner passes through. Each prop's mesh and material are built once per process,
// on first use, and shared by every copy.
#pragma once

#include <string>

class World;

namespace EventPropModels {

inline constexpr int PropCount = 3;
inline constexpr const char* Halloween = "EventHalloween";
inline constexpr const char* Christmas = "EventChristmas";

// prefix is Halloween or Christmas.
std::string Template(const char* prefix, int id);

void Register(World& world);

}  // namespace EventPropModels
