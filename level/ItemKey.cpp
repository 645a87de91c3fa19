/*
 * Lets the runner take a key once: the contact plays the effects, switches off the collider and
 * model, raises the key count in GameData up to MaxKeys and writes the trace line.
 */
#include "level/ItemKey.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "level/PickupTrace.h"
#include "level/RunEvents.h"
#include "presentation/AudioManager.h"
#include "presentation/ParticleManager.h"
#include "state/GameData.h"

void ItemKey::Awake() {
  thisTransform = &transform();
  col = gameObject().GetComponent<SphereCollider>();
  prt = gameObject().GetComponentInChildren<ParticleEffect>(true);
  rend = gameObject().GetComponentInChildren<MeshRenderer>(true);
  if (prt) prt->Play();
}

// Only the runner takes it, as a coin.
void ItemKey::OnTriggerEnter(const Contact& other) {
  // The collider doubles as the taken mark: it is disabled below, so a later contact stops here
  // and cannot count twice.
  if (!other.CompareTag("Player") || (col && !col->enabled())) return;
  const Vec3 at = thisTransform->position();
  if (AudioManager::Instance) AudioManager::Instance->PlayKey(at);
  world().haptics().Pulse(HapticPulse::LightImpact);
  if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(at, 6);
  if (prt) prt->Stop(true, true);
  if (col) col->SetEnabled(false);
  if (rend) rend->SetEnabled(false);
  GameData& data = *GameData::data;
  data.keys += 1;
  // Going from 2 to 3 still raises KeyTaken; a fourth key makes 4, is cut back to 3 and raises
  // nothing.
  if (data.keys > MaxKeys) {
    data.keys = MaxKeys;
  } else {
    // The key's slot lights when the icon's flight reaches it.
    world().events.Raise(KeyTaken{});
  }
  TracePickup(*this, "key", data.keys, other);
}
