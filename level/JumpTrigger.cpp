#include "level/JumpTrigger.h"

#include "engine/physics/Contact.h"
#include "level/PickupTrace.h"
#include "engine/physics/RigidBody.h"
#include "run/IngameLogic.h"
#include "runner/GameTeammate.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"

void JumpTrigger::OnTriggerEnter(const Contact& other) {
  if (other.CompareTag("teammate")) {
    if (GameTeammate* mate = other.rigidbody ? other.rigidbody->gameObject().GetComponent<GameTeammate>() : nullptr)
      mate->TeammateJump(jumpForce);
    return;
  }
  if (!other.CompareTag("Player")) return;
  GamePlayer* p = MainPlayer::player();
  if (!p) return;
  p->PlayerJump(jumpForce);
  int taken = 0;
  if (IngameLogic* logic = IngameLogic::Instance) taken = ++logic->jumps_count;
  TracePickup(*this, "jump", taken, other);
}
