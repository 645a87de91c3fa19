/*
 * Eases an icon's scale and place a little further in each Update, until the timer ends the flight
 * and IngameLogic is told to redraw.
 */
#include "run/CollectionRect.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/UIRect.h"
#include "run/IngameLogic.h"

void CollectionRect::Awake() {
  rect = &UIRect::Of(gameObject());
  transform().SetLocalScale(Vec3(0.f));
}

void CollectionRect::RunCollection(const Vec3& target, int targetFire) {
  targetIcon = targetFire;
  Transform& t = transform();
  // Home is read once, as later flights may start while the icon is away from it.
  if (firstGo) {
    firstGo = false;
    initPos = t.localPosition();
  }
  t.SetLocalPosition(initPos);
  targetPos = target;
  timer = 0.f;
  scaleTarget = Vec3(3.f);
  move = true;
  growUp = true;
}

void CollectionRect::Update() {
  if (!move) return;
  const float dt = world().time.deltaTime;
  timer += dt;
  Transform& t = transform();
  // The share of the remaining distance covered this frame: 0.1 at 0.02 s, so a scale of 0 heading
  // for 3 reaches 0.3. The clamp keeps a long frame from overshooting.
  const float step = math::Clamp01(5.f * dt);
  if (growUp) {
    if (timer > timerScale) {
      growUp = false;
      scaleTarget = Vec3(1.f);
    }
  } else {
    const Vec3 at = t.position();
    t.SetPosition(at + (targetPos - at) * step);
  }
  const Vec3 scale = t.localScale();
  t.SetLocalScale(scale + (scaleTarget - scale) * step);
  if (timer <= timerOff) return;
  move = false;
  t.SetLocalScale(Vec3(0.f));
  if (IngameLogic* logic = IngameLogic::Instance) {
    if (type == TypeKey)
      logic->UpdateKeys();
    else
      logic->UpdateFirePoints(targetIcon);
  }
}

void CollectionRect::StopCollection() {
  move = false;
  transform().SetLocalScale(Vec3(0.f));
}
