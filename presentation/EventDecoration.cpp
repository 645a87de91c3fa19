/*
 * Puts one randomly drawn prop under the anchor and then scales the anchor, prop included. Both
 * activations share Dress and differ only in the catalogue list they pass, so SkinsMenu::Instance
 * must be set first.
 */
#include "presentation/EventDecoration.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "meta/SkinsMenu.h"

namespace {

constexpr float kMinScale = 1.f;
constexpr float kMaxScale = 1.5f;

void Dress(EventDecoration& anchor, const std::vector<std::string>& props) {
  World& w = anchor.world();
  const int pick = w.random.Range(0, int(props.size()));
  w.Instantiate(SkinsMenu::Model(props, pick), &anchor.transform());
  Transform& t = anchor.transform();
  // Multiplies the current scale instead of replacing it, so factors of 1.2 and 1.5 from two
  // activations would give 1.8.
  t.SetLocalScale(t.localScale() * w.random.Range(kMinScale, kMaxScale));
}

}  // namespace

void EventDecoration::ActivateHalloween() { Dress(*this, SkinsMenu::Instance->skin_event_halloween); }

void EventDecoration::ActivateChristmas() { Dress(*this, SkinsMenu::Instance->skin_event_christmas); }
