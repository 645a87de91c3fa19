/*
 * Measures the time since the last splash and lets a contact splash only once that exceeds
 * splash_limit.
 */
#include "level/WaterSplash.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Contact.h"
#include "presentation/AudioManager.h"
#include "presentation/ParticleManager.h"

void WaterSplash::Update() { timer += world().time.deltaTime; }

void WaterSplash::OnTriggerEnter(const Contact& other) {
  // The timer starts at 0, so contacts in the first 0.1 seconds are silent too.
  if (timer <= splash_limit) return;
  timer = 0.f;
  position = other.gameObject->transform.position();
  if (AudioManager::Instance) AudioManager::Instance->PlayWaterSplash(position);
  if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(position, 4);
}
