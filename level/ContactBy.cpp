/*
 * Names a contact's other side by looking for known components on its rigid body's object, or on
 * the contact's own object when there is no rigid body.
 */
#include "level/ContactBy.h"

#include "engine/GameObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "level/GameEnemy.h"
#include "level/Runner.h"
#include "level/Teammate.h"

const char* ContactBy(const Contact& other) {
  GameObject* body = other.rigidbody ? &other.rigidbody->gameObject() : other.gameObject;
  if (!body) return "other";
  if (body->GetComponent<Runner>()) return "runner";
  if (body->GetComponent<Teammate>()) return "teammate";
  if (body->GetComponent<GameEnemy>()) return "enemy";
  return "other";
}
