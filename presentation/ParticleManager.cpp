/*
 * Collects the particle items below each pool root once, then plays them in rotation and scales
 * their emission. prts and ids run parallel to transforms, so one pool number indexes all three,
 * and Awake has to fill them before anything can play.
 */
#include "presentation/ParticleManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/ParticleEffect.h"
#include "presentation/LookQuality.h"
#include "presentation/ParticleItem.h"
#include "state/GameData.h"

ParticleManager* ParticleManager::Instance = nullptr;

void ParticleManager::Awake() {
  world().RegisterSlot(Instance, this);
  prts.assign(transforms.size(), {});
  ids.assign(transforms.size(), 0);
  // A null root leaves its pool empty instead of being left out, so the numbers of the pools after
  // it don't shift.
  for (size_t i = 0; i < transforms.size(); ++i)
    if (transforms[i]) transforms[i]->gameObject().GetComponentsInChildren(prts[i]);
  SetEffectShare(LookQuality::EffectShare(GameData::data ? GameData::data->settings_quality : LookQuality::High));
}

void ParticleManager::SetEffectShare(float share) {
  std::vector<ParticleEffect*> effects;
  for (const std::vector<ParticleItem*>& pool : prts)
    for (ParticleItem* item : pool) {
      // The search goes below the item as well, because playing an item also starts the effects
      // under it.
      item->gameObject().GetComponentsInChildren(effects);
      for (ParticleEffect* e : effects) e->emissionScale = share;
    }
}

void ParticleManager::PlayParticle(const Vec3& pos, int id) {
  if (id < 0 || size_t(id) >= prts.size() || prts[size_t(id)].empty()) {
    Log::Warning("no effect pool number %d", id);
    return;
  }
  const std::vector<ParticleItem*>& pool = prts[size_t(id)];
  int& next = ids[size_t(id)];
  ParticleItem& item = *pool[size_t(next)];
  item.Position(pos);
  item.Play();
  // The index moves on after use, so ids holds the next item to play: with three items it runs 0,
  // 1, 2 and back to 0.
  if (++next >= int(pool.size())) next = 0;
}
