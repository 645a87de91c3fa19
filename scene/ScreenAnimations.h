// The animation controllers of the screens, made in code and registered with the world's
// animation cache: "screen" (show, hide and the sideways variants, posing the screen's root),
// "progress_marker" (stay, active) for the markers of the progress line, "panel_part" (show,
// hide, off; stay, hide2, show2 for icons that swap in place; zoom for a prize won) for the parts of a panel that
// come and go on their own, "panel_slide" (off, show, left) for a part that moves aside once
// shown, "button" (Normal, Disabled) for buttons that vanish while they cannot be pressed,
// "select" (select, unselect) for a skin case or a tab that stands out while chosen and
// "bubble" (off, show) for a message that pops up and goes by itself.
#pragma once

class Animator;
class GameObject;
class World;

inline constexpr const char* ScreenController = "screen";
inline constexpr const char* ProgressMarkerController = "progress_marker";
inline constexpr const char* PanelPartController = "panel_part";
inline constexpr const char* PanelSlideController = "panel_slide";
inline constexpr const char* ButtonController = "button";
inline constexpr const char* SelectController = "select";
inline constexpr const char* BubbleController = "bubble";

void RegisterScreenAnimations(World& world);
// An animator of `o` alone, playing the named controller.
Animator& AnimatePart(GameObject& o, const char* controller);
