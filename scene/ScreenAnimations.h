// The animation controllers of the screens, made in code and registered with the world's
// animation cache: "screen" (show, hide and the sideways variants, posing the screen's root)
// and "progress_marker" (stay, active) for the markers of the progress line.
#pragma once

class World;

inline constexpr const char* ScreenController = "screen";
inline constexpr const char* ProgressMarkerController = "progress_marker";

void RegisterScreenAnimations(World& world);
