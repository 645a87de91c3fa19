// What the graphics quality (GameData.settings_quality: 0 high, 1 normal, 2 low) changes in the
// look of the world: the fog distance, which characters show a blob shadow, and the share of
// particles an effect emits. Apply is the one entry point, called by the settings' UpdateSettings.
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
// Which characters keep a blob shadow, by rank (0 the runner, 1 a teammate, 2 any other):
// high all, normal the runner and teammates, low the runner alone.
bool ShadowShown(int quality, int rank);

// Fog on ShaderManager's materials, the effect share on ParticleManager's pools, and every blob
// shadow shown or hidden again by the rule above.
void Apply(World& world, int quality);

}  // namespace LookQuality
