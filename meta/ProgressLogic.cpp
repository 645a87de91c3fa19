/*
 * Draws the season's progress line from the saved level number and the loaded seasons. Awake pairs
 * the marker animators with their images; PrepareProgress then repaints flags, icons and markers,
 * and can be run again when the level or season changes. The flags need the level manager's
 * current and next seasons, the markers need the game data.
 */
#include "meta/ProgressLogic.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "flow/LevelManager.h"
#include "flow/SeasonInfo.h"
#include "run/UIManager.h"
#include "state/GameData.h"

ProgressLogic* ProgressLogic::Instance = nullptr;

void ProgressLogic::Awake() {
  world().RegisterSlot(Instance, this);
  // One entry per animator, a missing image included, so index i means the same level in both
  // lists.
  img_progress.clear();
  for (Animator* a : anim_progress) img_progress.push_back(a->gameObject().GetComponent<Image>());
}

void ProgressLogic::PrepareProgress() {
  if (obj_progress[0]) obj_progress[0]->SetActive(true);
  if (obj_progress[1]) obj_progress[1]->SetActive(false);

  const LevelManager* lm = LevelManager::Instance;
  if (lm && lm->season_cur && lm->season_next) {
    const auto cur = size_t(lm->season_cur->country);
    const auto next = size_t(lm->season_next->country);
    if (img_worlds[0]) spr_countries[cur].ApplyTo(*img_worlds[0]);
    if (img_worlds[1]) spr_countries[next].ApplyTo(*img_worlds[1]);
    // Remembered for GetNewCountry; without loaded seasons it stays as it was.
    shownNext_ = spr_countries[next];
    if (mat_flag && tex_flags[cur]) mat_flag->SetTexture("_MainTex", tex_flags[cur]);
  } else {
    Log::Warning("progress line drawn without loaded seasons; the flags keep their pictures");
  }

  // The initial sprites go back first; the loop below then marks passed special levels over them.
  for (size_t i = 0; i < img_icons.size() && i < spr_icons.size(); ++i) spr_icons[i].ApplyTo(*img_icons[i]);

  const int current = GameData::data->cur_season_lvl_id;
  for (size_t i = 0; i < anim_progress.size(); ++i) {
    anim_progress[i]->Play("stay");
    Image* marker = img_progress[i];
    const int level = int(i);
    // With current = 3, levels 0 to 2 get the passed sprite, level 3 plays "active" and the rest
    // get the to-come sprite; passing level 2 also swaps icon 0 to entry 3.
    if (level < current) {
      if (marker) spr_progress[0].ApplyTo(*marker);
      if (level == 2 && img_icons.size() > 0 && spr_icons.size() > 3) spr_icons[3].ApplyTo(*img_icons[0]);
      if (level == 5 && img_icons.size() > 1 && spr_icons.size() > 3) spr_icons[3].ApplyTo(*img_icons[1]);
    } else if (level == current) {
      anim_progress[i]->Play("active");
      if (marker) spr_progress[1].ApplyTo(*marker);
    } else if (marker) {
      spr_progress[2].ApplyTo(*marker);
    }
  }
}

void ProgressLogic::ShowProgress() { UIManager::ShowUI(UIManager::id::ProgressLine, false); }
void ProgressLogic::HideProgress() { UIManager::HideUI(UIManager::id::ProgressLine, false); }
