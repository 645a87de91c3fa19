/*
 * One random draw scales all three axes, so the ball stays round.
 */
#include "level/BonusSphere.h"

#include "engine/World.h"

void BonusSphere::Awake() {
  PushableProp::Awake();
  transform().SetLocalScale(Vec3(world().random.Range(MinScale, MaxScale)));
}
