/*
 * Carries an item from pickup to disappearance and back. Take silences it and starts the updates,
 * isDrop lets Update shrink it, and Restore undoes both.
 */
#include "level/CarriedItem.h"

#include "engine/GameObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleEffect.h"
#include "level/ShrinkAway.h"
#include "presentation/AudioManager.h"
#include "presentation/ParticleManager.h"

void CarriedItem::Awake() {
  thisTransform = &transform();
  parentTransform = thisTransform->parent();
  col = gameObject().GetComponent<SphereCollider>();
  prt = gameObject().GetComponentInChildren<ParticleEffect>(true);
  if (prt) prt->Play();
  initPos = thisTransform->position();
  initRot = thisTransform->rotation();
  SetEnabled(false);
}

bool CarriedItem::Take(const Contact& other) {
  if (!other.CompareTag("Player")) return false;
  const Vec3 at = thisTransform->position();
  if (AudioManager::Instance) AudioManager::Instance->PlayItem(at);
  if (prt) prt->Stop(true, true);
  if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(at, 6);
  // With the trigger off, the item cannot be taken twice.
  if (col) col->SetEnabled(false);
  SetEnabled(true);
  return true;
}

void CarriedItem::Update() {
  // While the item is held, the update runs but leaves the scale alone.
  if (!isDrop) return;
  thisTransform->SetLocalScale(thisTransform->localScale() * shrink_);
  if (thisTransform->localScale().x >= GoneScale) return;
  SetEnabled(false);
  // Below GoneScale the rest is cut to exactly zero, and the item leaves the parent it was dropped
  // under.
  thisTransform->SetLocalScale(Vec3(0.f));
  thisTransform->SetParent(parentTransform);
}

void CarriedItem::Restore() {
  isDrop = false;
  SetEnabled(false);
  thisTransform->SetLocalScale(Vec3(1.f));
  thisTransform->SetParent(parentTransform);
  // The saved pose is in world space, so it is written after the parent is back.
  thisTransform->SetPositionAndRotation(initPos, initRot);
  if (col) col->SetEnabled(true);
  if (prt) prt->Play();
}
