#include "level/JumpTrigger.h"

#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "level/PickupTrace.h"
#include "level/Runner.h"
#include "level/Teammate.h"
#include "run/IngameLogic.h"

void JumpTrigger::OnTriggerEnter(const Contact& other) {
  if (other.CompareTag("teammate")) {
    if (Teammate* mate = other.rigidbody ? other.rigidbody->gameObject().GetComponent<Teammate>() : nullptr)
      mate->TeammateJump(jumpForce);
    return;
  }
  if (!other.CompareTag("Player")) return;
  Runner* p = Runner::Instance;
  if (!p) return;
  p->PlayerJump(jumpForce);
  int taken = 0;
  if (IngameLogic* logic = IngameLogic::Instance) taken = ++logic->jumps_count;
  TracePickup(*this, "jump", taken, other);
}
