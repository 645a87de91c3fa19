/*
 * Keeps one label showing its term: Bind writes the text at once, then each Update compares
 * revision numbers and calls Refresh only after a change.
 */
#include "engine/LocalizationTerm.h"

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

LocalizationTerm& LocalizationTerm::Bind(Text& label, std::string_view term) {
  LocalizationTerm& t = label.gameObject().AddComponent<LocalizationTerm>();
  t.target = &label;
  t.term = std::string(term);
  t.Refresh();
  return t;
}

void LocalizationTerm::Awake() {
  if (!target) target = gameObject().GetComponent<Text>();
}

void LocalizationTerm::Update() {
  if (revision_ != world().localization().revision()) Refresh();
}

void LocalizationTerm::Refresh() {
  const Localization& loc = world().localization();
  // Recorded even without a target, so Update does not repeat the refresh each frame.
  revision_ = loc.revision();
  if (target) target->SetText(loc.Get(term));
}
