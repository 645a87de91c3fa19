/*
 * Flings a prop when something tagged "push" meets it. Collisions, triggers and the bound Push all
 * go through PushBy, which reads the kinematic flag that the visibility reports switch, so a prop
 * out of view ignores them.
 */
#include "level/PushableProp.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "level/ContactBy.h"
#include "presentation/GameLayers.h"

CapsuleCollider& PushableProp::AddPusher(GameObject& body, float radius, float height) {
  GameObject& pusher = body.world().CreateObject("Pusher", &body.transform);
  pusher.tag = "push";
  pusher.layer = GameLayers::Pushers;
  auto& col = pusher.AddComponent<CapsuleCollider>();
  col.SetTrigger(true);
  col.SetRadius(radius);
  col.SetHeight(height);
  // Raised by half its height, the capsule has its foot on the origin: a height of 2 spans 0 to 2.
  col.SetCenter(Vec3(0.f, height * 0.5f, 0.f));
  return col;
}

void PushableProp::Awake() {
  rb = gameObject().GetComponent<RigidBody>();
  // Out of view until the first visibility report says otherwise.
  if (rb) rb->isKinematic = true;
}

void PushableProp::OnCollisionEnter(const Collision& collision) {
  if (collision.CompareTag("push")) PushBy(ContactBy(collision));
  // The runner's pusher is wider than its body: a prop its body meets has been pushed by then.
  Trace& trace = world().trace;
  if (collision.CompareTag("Player") && trace.enabled())
    trace.Begin("prop_hit", world().time.time).Str("id", gameObject().name.c_str()).End();
}

void PushableProp::OnTriggerEnter(const Contact& other) {
  if (other.CompareTag("push")) PushBy(ContactBy(other));
}

void PushableProp::OnBecameVisible() {
  if (rb) rb->isKinematic = false;
}

void PushableProp::OnBecameInvisible() {
  if (rb) rb->isKinematic = true;
}

void PushableProp::Push() { PushBy("other"); }

void PushableProp::PushBy(const char* by) {
  if (!rb || rb->isKinematic) return;
  // VelocityChange ignores mass, so heavy and light props gain the same speed, and a second push
  // adds to the first.
  rb->AddForce(PushVelocity, ForceMode::VelocityChange);
  rb->AddTorque(PushSpin, ForceMode::VelocityChange);
  Trace& trace = world().trace;
  if (trace.enabled())
    trace.Begin("prop_pushed", world().time.time).Str("id", gameObject().name.c_str()).Str("by", by).End();
}
