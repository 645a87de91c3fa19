#include "presentation/EventDecoration.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "runner/EventPropModels.h"

namespace {

constexpr float kMinScale = 1.f;
constexpr float kMaxScale = 1.5f;

void Dress(EventDecoration& anchor, const char* prefix) {
  World& w = anchor.world();
  const int pick = w.random.Range(0, EventPropModels::PropCount);
  w.Instantiate(EventPropModels::Template(prefix, pick), &anchor.transform());
  Transform& t = anchor.transform();
  t.SetLocalScale(t.localScale() * w.random.Range(kMinScale, kMaxScale));
}

}  // namespace

void EventDecoration::ActivateHalloween() { Dress(*this, EventPropModels::Halloween); }

void EventDecoration::ActivateChristmas() { Dress(*this, EventPropModels::Christmas); }
