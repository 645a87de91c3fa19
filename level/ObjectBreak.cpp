/*
 * Hides an obstacle and its extra renderers on a break and brings them back on a restore, without
 * destroying anything. The object stays active throughout, so RestoreObjectBreak has only to
 * switch the parts on and return it to the pose taken in Awake.
 */
#include "level/ObjectBreak.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "level/BreakManager.h"

ObjectBreak* ObjectBreak::Of(const Contact& contact) {
  if (ObjectBreak* own = contact.gameObject->GetComponent<ObjectBreak>()) return own;
  return contact.rigidbody ? contact.rigidbody->gameObject().GetComponent<ObjectBreak>() : nullptr;
}

void ObjectBreak::Awake() {
  thisTransform = &transform();
  gameObject().GetComponentsInChildren(rends, true);
  col = gameObject().GetComponentInChildren<Collider>(true);
  // The home pose for restores, so the obstacle must already stand in its place when this runs.
  initPos = thisTransform->position();
  initRot = thisTransform->rotation();
}

void ObjectBreak::BreakObject(bool restore) {
  if (break_id == -1) return;
  doNotRestore = restore;
  isBreak = true;
  for (MeshRenderer* r : rends) r->SetEnabled(false);
  for (MeshRenderer* r : rends_additional) r->SetEnabled(false);
  if (col) col->SetEnabled(false);
  Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("broken", world().time.time).Str("id", gameObject().name.c_str()).End();
  if (BreakManager::Instance) BreakManager::Instance->BreakObject(*thisTransform, break_id);
}

void ObjectBreak::RestoreObjectBreak() {
  // Returns before anything changes, so isBreak stays true for an obstacle that is kept broken.
  if (doNotRestore) return;
  isBreak = false;
  for (MeshRenderer* r : rends) r->SetEnabled(true);
  for (MeshRenderer* r : rends_additional) r->SetEnabled(true);
  if (col) col->SetEnabled(true);
  thisTransform->SetPositionAndRotation(initPos, initRot);
}
