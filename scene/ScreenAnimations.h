// The animation controllers of the screens, made in code and registered with the world's
// animation cache: "screen" (show, hide and the sideways variants, posing the screen's root),
// "progress_marker" (stay, active) for the markers of the progress line, "panel_part" (show,
// hide, off) for the parts of a panel that come and go on their own, and "button" (Normal,
// Disabled) for buttons that vanish while they cannot be pressed.
#pragma once

class World;

inline constexpr const char* ScreenController = "screen";
inline constexpr const char* ProgressMarkerController = "progress_marker";
inline constexpr const char* PanelPartController = "panel_part";
inline constexpr const char* ButtonController = "button";

void RegisterScreenAnimations(World& world);
