// The pictures of the HUD's counters and slots: the sprite sheet's coin, gem, star, heart and
// key (ui::Icon), and a flame of the font's triangles. Every HUD picture comes from here, so a
// new icon changes them all in one place.
#pragma once

class GameObject;
class World;

enum class HudIcon { Coin, Gem, Key, Heart, Star, Fire };
// The side of a HUD icon's disc, in reference units.
inline constexpr float HudIconSize = 84.f;

// The icon centred on `parent`, `size` reference units across, below it in the hierarchy.
GameObject& AddHudIcon(World& w, GameObject& parent, HudIcon icon, float size);
