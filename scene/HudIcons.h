// The pictures of the HUD's counters and slots, drawn by our own means: the sprite sheet's coin,
// gem and star, the font's heart, and a key and a flame built of simple shapes. Every HUD
// picture comes from here, so a new icon set changes them all in one place.
#pragma once

class GameObject;
class World;

enum class HudIcon { Coin, Gem, Key, Heart, Star, Fire };

// The icon centred on `parent`, `size` reference units across, below it in the hierarchy.
void AddHudIcon(World& w, GameObject& parent, HudIcon icon, float size);
