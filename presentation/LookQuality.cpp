/*
 * Turns the quality setting into concrete limits and pushes them to the managers, the screen and
 * the shadow casters. Each lookup clamps its input, so any integer is accepted.
 */
#include "presentation/LookQuality.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "presentation/ParticleManager.h"
#include "presentation/ShaderManager.h"
#include "presentation/ShadowCaster.h"

namespace LookQuality {

namespace {
// The tables are indexed by quality, so each needs one entry per level from High to Low, in that
// order.
constexpr int FogDistances[] = {225, 200, 150};
constexpr float EffectShares[] = {1.f, 0.6f, 0.35f};
constexpr float MaxPixelRatios[] = {2.f, 1.5f, 1.f};
}  // namespace

int Clamp(int quality) { return std::clamp(quality, High, Low); }

int FogDistance(int quality) { return FogDistances[Clamp(quality)]; }

float EffectShare(int quality) { return EffectShares[Clamp(quality)]; }

float MaxPixelRatio(int quality) { return MaxPixelRatios[Clamp(quality)]; }

// At normal quality the limit is 2 - 1 = 1, so ranks 0 and 1 pass and 2 does not.
bool ShadowShown(int quality, int rank) { return rank <= Low - Clamp(quality); }

void Apply(World& world, int quality) {
  if (ShaderManager::Instance) ShaderManager::Instance->SetFog(FogDistance(quality));
  if (ParticleManager::Instance) ParticleManager::Instance->SetEffectShare(EffectShare(quality));
  world.screen.maxPixelRatio = MaxPixelRatio(quality);
  world.ForEachObject([](GameObject& o) {
    if (ShadowCaster* caster = o.GetComponent<ShadowCaster>()) caster->RefreshQuality();
  });
}

}  // namespace LookQuality
