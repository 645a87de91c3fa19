// The popup word of a run: a praise word when the timing bar is stopped well, a near-miss
// word when a defender just misses the runner. A word shows for 1.5 s of game time; requests
// meanwhile are dropped, not queued. The popup's animator is enabled only while a word shows
// and is the "showing" flag.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

class Animator;
class Text;

class PerfectLogic : public Component {
 public:
  static PerfectLogic* Instance;
  static constexpr int PerfectCount = 8;
  static constexpr int NearMissCount = 2;
  static constexpr float ShowTime = 1.5f;

  Animator* anim_perfect = nullptr;
  Text* text_perfect = nullptr;
  std::vector<std::string> perfects;
  std::vector<std::string> nearmiss;
  float timer = 0.f;
  std::string loc_string;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowPerfect();
  void ShowNearMiss();
  // The words again from their terms ("done_0".."done_7", "near_0", "near_1").
  void RefreshPerfectLang();

  bool showing() const;

 private:
  void ShowWord(const std::vector<std::string>& words);
};
