// What the graphics quality (GameData.settings_quality: 0 high, 1 normal, 2 low) changes in the
// look of the world: the fog distance, which characters show a blob shadow, the share of
// particles an effect emits, and how dense a picture a dense screen is drawn at. Apply is the one entry point, called by the settings' UpdateSettings.
#pragma once

class World;

namespace LookQuality {

constexpr int High = 0;
constexpr int Normal = 1;
constexpr int Low = 2;

// A value above Low counts as Low, below High as High.
int Clamp(int quality);
// 225, 200, 150.
int FogDistance(int quality);
// The share of every burst and rate: 1, 0.6, 0.35.
float EffectShare(int quality);
// Drawing-buffer pixels per layout pixel at most (Screen::maxPixelRatio): 2, 1.5, 1. A phone
// of ratio 3 drawn at 2 shades fewer than half the pixels, and the frame-rate probe's step
// down to low draws it at 1.
float MaxPixelRatio(int quality);
// Which characters keep a blob shadow, by rank (0 the runner, 1 a teammate, 2 any other):
// high all, normal the runner and teammates, low the runner alone.
bool ShadowShown(int quality, int rank);

// Fog on ShaderManager's materials, the effect share on ParticleManager's pools, the screen's
// pixel ratio cap, and every blob shadow shown or hidden again by the rule above.
void Apply(World& world, int quality);

}  // namespace LookQuality
