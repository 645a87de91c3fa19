#include "level/FinishCircle.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "level/FinishObject.h"

void FinishCircle::Awake() {
  thisTransform = &transform();
  text = gameObject().GetComponentInChildren<TextMesh>(true);
}

// The zone holds the circles of the level being played; a level that goes takes its circles
// out of the zone's list with it.
void FinishCircle::OnDestroy() {
  if (FinishObject* zone = FinishObject::Instance) std::erase(zone->finishCircles, this);
}

void FinishCircle::PrepareFinishCircle(float mul) {
  multiply = mul;
  const Vec3 p = thisTransform->localPosition();
  thisTransform->SetLocalPosition(Vec3(world().random.Range(-HalfSpread, HalfSpread), 0.f, p.z));
  if (!text) return;
  char label[32];
  std::snprintf(label, sizeof label, "%.7gx", double(mul));
  text->SetText(label);
}

void FinishCircle::PlayPrtCircle() {
  if (prt) prt->Play(true);
}
