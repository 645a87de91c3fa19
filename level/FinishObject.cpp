/*
 * Runs the goal line: the trigger, the end of the run, the celebration and the circles'
 * multipliers. CollectCircles must come before ResetFinish, which works through the lists it
 * fills. PlayerFinished then turns the trigger off, raises RunEnds and lets PrtFinish repeat until
 * the effects run out.
 */
#include "level/FinishObject.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "level/FinishCircle.h"
#include "level/FinishPos.h"
#include "level/ItemCoin.h"
#include "level/RunEvents.h"
#include "level/Teammate.h"

FinishObject* FinishObject::Instance = nullptr;

void FinishObject::Awake() {
  world().RegisterSlot(Instance, this);
  col = gameObject().GetComponent<BoxCollider>();
  prts.clear();
  gameObject().GetComponentsInChildren(prts, true);
}

void FinishObject::CollectCircles(const std::vector<FinishPos*>& finishPos) {
  itemCoins.clear();
  finishCircles.clear();
  if (finishPos.empty()) return;
  GameObject& marker = finishPos.back()->gameObject();
  marker.GetComponentsInChildren(itemCoins, true);
  marker.GetComponentsInChildren(finishCircles, true);
}

bool FinishObject::Armed() const { return col && col->enabled(); }

float FinishObject::TriggerEndZ() const {
  // Half the box's depth beyond its centre, taken to world space: centre z 1 and depth 4 give
  // local z 3.
  return col ? transform().TransformPoint(col->center() + Vec3(0.f, 0.f, 0.5f * col->size().z)).z
             : transform().position().z;
}

void FinishObject::Arm() {
  if (col) col->SetEnabled(true);
}

void FinishObject::ResetFinish() {
  Arm();
  for (ItemCoin* coin : itemCoins) coin->ResetCoin();
  // List order sets the reward: the first circle gets 1.1, the third 1.3.
  for (size_t i = 0; i < finishCircles.size(); ++i)
    finishCircles[i]->PrepareFinishCircle(1.1f + 0.1f * float(i));
}

// The runner's entry is the touchdown; a teammate running in is thrown down forward. Other
// bodies are ignored.
void FinishObject::OnTriggerEnter(const Contact& other) {
  if (other.thisCollider != col) return;
  if (other.CompareTag("Player")) {
    PlayerFinished();
  } else if (other.rigidbody) {
    if (Teammate* mate = other.rigidbody->gameObject().GetComponent<Teammate>()) mate->TeammateKick(false);
  }
}

void FinishObject::PlayerFinished() {
  // Off first, so that Armed turns false before anything reacts to RunEnds.
  if (col) col->SetEnabled(false);
  prt_id = 0;
  Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("touchdown", world().time.time).End();
  world().events.Raise(RunEnds{true});
  InvokeRepeating("PrtFinish", 0.f, PrtInterval);
}

void FinishObject::PrtFinish() {
  if (size_t(prt_id) < prts.size()) prts[size_t(prt_id)]->Play(true);
  ++prt_id;
  // Three effects play at 0, 0.2 and 0.4 s, and the third call ends the repetition; an empty list
  // ends it on the first call.
  if (size_t(prt_id) >= prts.size()) CancelInvoke("PrtFinish");
}
