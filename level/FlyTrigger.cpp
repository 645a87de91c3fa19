#include "level/FlyTrigger.h"

#include "level/PickupTrace.h"
#include "run/IngameLogic.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"

void FlyTrigger::OnTriggerEnter(const Contact& other) {
  if (!Take(other)) return;
  int taken = 0;
  if (IngameLogic* logic = IngameLogic::Instance) taken = ++logic->flies_count;
  TracePickup(*this, "balloon", taken, other);
  if (GamePlayer* p = MainPlayer::player()) p->PickFly(thisTransform, fly_time, fly_power);
}
