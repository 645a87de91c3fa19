/*
 * Puts one random seasonal prop under its anchor and enlarges the anchor. Both activations go
 * through Dress and differ only in the catalogue list, so the catalogue must exist and be filled
 * beforehand.
 */
#include "presentation/EventDecoration.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "presentation/SkinCatalogue.h"

namespace {

constexpr float kMinScale = 1.f;
constexpr float kMaxScale = 1.5f;

void Dress(EventDecoration& anchor, const std::vector<std::string>& props) {
  World& w = anchor.world();
  const int pick = w.random.Range(0, int(props.size()));
  w.Instantiate(SkinCatalogue::Model(props, pick), &anchor.transform());
  Transform& t = anchor.transform();
  // Multiplies the current scale, so a second activation would compound the growth.
  t.SetLocalScale(t.localScale() * w.random.Range(kMinScale, kMaxScale));
}

}  // namespace

void EventDecoration::ActivateHalloween() { Dress(*this, SkinCatalogue::Instance->skin_event_halloween); }

void EventDecoration::ActivateChristmas() { Dress(*this, SkinCatalogue::Instance->skin_event_christmas); }
