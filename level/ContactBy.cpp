#include "level/ContactBy.h"

#include "engine/GameObject.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "level/GameEnemy.h"
#include "runner/GamePlayer.h"
#include "runner/GameTeammate.h"

const char* ContactBy(const Contact& other) {
  GameObject* body = other.rigidbody ? &other.rigidbody->gameObject() : other.gameObject;
  if (!body) return "other";
  if (body->GetComponent<GamePlayer>()) return "runner";
  if (body->GetComponent<GameTeammate>()) return "teammate";
  if (body->GetComponent<GameEnemy>()) return "enemy";
  return "other";
}
