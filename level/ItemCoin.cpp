#include "level/ItemCoin.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "level/FinishObject.h"
#include "level/PickupTrace.h"
#include "level/RunEvents.h"
#include "presentation/AudioManager.h"
#include "presentation/ParticleManager.h"
#include "presentation/SkinCatalogue.h"

void ItemCoin::Awake() {
  thisTransform = &transform();
  col = gameObject().GetComponent<SphereCollider>();
  world().Instantiate(SkinCatalogue::Instance->prt_coin, thisTransform);
  prt = gameObject().GetComponentInChildren<ParticleEffect>(true);
  rend = gameObject().GetComponentInChildren<MeshRenderer>(true);
  if (prt) prt->Play();
}

void ItemCoin::Update() {
  if (rend) rend->transform().Rotate(Vec3(0.f, SpinSpeed * world().time.deltaTime, 0.f));
}

void ItemCoin::OnDestroy() {
  if (FinishObject* zone = FinishObject::Instance) std::erase(zone->itemCoins, this);
}

// Only the runner takes it. Other triggers reach it too (a defender's sensing sphere covers
// coins from the level's load on, and meets them again each time a reset arms them), and none
// of them collects for the run.
void ItemCoin::OnTriggerEnter(const Contact& other) {
  if (!other.CompareTag("Player") || (col && !col->enabled())) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayCoins(2);
  world().haptics().Pulse(HapticPulse::LightImpact);
  prtPos = thisTransform->position() + Vec3(0.f, 2.f, 0.f);
  if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(prtPos, 1);
  if (prt) prt->Stop(true, true);
  if (col) col->SetEnabled(false);
  if (rend) rend->SetEnabled(false);
  SetEnabled(false);
  const int count = world().events.Raise(RunCount{RunCount::Coins}).count;
  TracePickup(*this, "coin", count, other);
}

void ItemCoin::ResetCoin() {
  if (col) col->SetEnabled(true);
  if (prt) prt->Play();
  if (rend) rend->SetEnabled(true);
  SetEnabled(true);
}
