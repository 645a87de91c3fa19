/*
 * Makes a teammate or the runner jump with the zone's jumpForce on entry; only the runner's jump
 * is counted for the run and traced.
 */
#include "level/JumpTrigger.h"

#include "engine/World.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "level/PickupTrace.h"
#include "level/RunEvents.h"
#include "level/Runner.h"
#include "level/Teammate.h"

void JumpTrigger::OnTriggerEnter(const Contact& other) {
  if (other.CompareTag("teammate")) {
    // The component is looked up on the object carrying the body, which need not be the collider's
    // own.
    if (Teammate* mate = other.rigidbody ? other.rigidbody->gameObject().GetComponent<Teammate>() : nullptr)
      mate->TeammateJump(jumpForce);
    return;
  }
  if (!other.CompareTag("Player")) return;
  Runner* p = Runner::Instance;
  if (!p) return;
  p->PlayerJump(jumpForce);
  const int taken = world().events.Raise(RunCount{RunCount::Jumps}).count;
  TracePickup(*this, "jump", taken, other);
}
