/*
 * Picks a random word from one of two lists, plays it in the popup and puts the popup away again.
 * The events lead to ShowWord, which starts the animation and the timer; Update then counts the
 * time and switches the animator off, which is what lets the next word in.
 */
#include "run/PerfectLogic.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "runner/RunnerEvents.h"

PerfectLogic* PerfectLogic::Instance = nullptr;

void PerfectLogic::Awake() {
  world().RegisterSlot(Instance, this);
  world().events.On<NearMissShown>(*this, [](PerfectLogic& p, NearMissShown&) { p.ShowNearMiss(); });
  world().events.On<PerfectShown>(*this, [](PerfectLogic& p, PerfectShown&) { p.ShowPerfect(); });
  if (!anim_perfect) anim_perfect = gameObject().GetComponent<Animator>();
  if (!text_perfect) text_perfect = gameObject().GetComponent<Text>();
}

void PerfectLogic::Start() {
  RefreshPerfectLang();
  // Off from the start, so showing() is false and the first request is not dropped.
  if (anim_perfect) anim_perfect->SetEnabled(false);
}

void PerfectLogic::RefreshPerfectLang() {
  const Localization& loc = world().localization();
  perfects.resize(PerfectCount);
  nearmiss.resize(NearMissCount);
  size_t longest = 0;
  for (int j = 0; j < PerfectCount; ++j) {
    loc_string = "done_" + std::to_string(j);
    perfects[size_t(j)] = loc.Get(loc_string);
    longest = std::max(longest, perfects[size_t(j)].size());
  }
  for (int i = 0; i < NearMissCount; ++i) {
    loc_string = "near_" + std::to_string(i);
    nearmiss[size_t(i)] = loc.Get(loc_string);
    longest = std::max(longest, nearmiss[size_t(i)].size());
  }
  // The popup's text grows to the longest word now, so no word shown in a run allocates.
  if (text_perfect && !showing()) {
    // The filler is as long as the longest word in bytes, so 12 spaces for a 12-byte word, and the
    // empty text then clears it. Skipped while a word shows, since it would wipe that word.
    text_perfect->SetText(std::string(longest, ' '));
    text_perfect->SetText("");
  }
}

bool PerfectLogic::showing() const { return anim_perfect && anim_perfect->enabled(); }

void PerfectLogic::ShowPerfect() { ShowWord(perfects); }
void PerfectLogic::ShowNearMiss() { ShowWord(nearmiss); }

void PerfectLogic::ShowWord(const std::vector<std::string>& words) {
  if (showing() || words.empty()) return;
  timer = 0.f;
  if (text_perfect) text_perfect->SetText(words[size_t(world().random.Range(0, int(words.size())))]);
  if (!anim_perfect) return;
  anim_perfect->SetEnabled(true);
  anim_perfect->Play("show", -1, 0.f);
}

void PerfectLogic::Update() {
  if (!showing()) return;
  // The screen's show switches every animator below it on; resting in "stay" no word shows.
  if (anim_perfect->IsInState(0, "stay")) {
    anim_perfect->SetEnabled(false);
    return;
  }
  timer += world().time.deltaTime;
  // The word goes on the first update that takes the total past 1.5 s: with steps of 0.5 s that is
  // the fourth, as the third only reaches the limit.
  if (timer <= ShowTime) return;
  anim_perfect->Play("stay", -1, 0.f);
  // Posed now: a disabled animator would leave the word standing.
  anim_perfect->Update(0.f);
  anim_perfect->SetEnabled(false);
}
