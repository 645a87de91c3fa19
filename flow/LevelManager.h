// Chooses, each time the menu opens, which season and level come next, loads their resources
// one after another (current season, next season, level) and instantiates them under
// thisTransform, then hands over to the new-country or new-rank screens. Also switches the
// road scenery for chase levels.
//
// Contract: every load of one preparation starts from the completion handler of the previous
// one, so at most one is in flight. A missing or invalid resource is warned about and replaced
// by "Levels/season0" or "Levels/lvl0"; when the fallback itself is missing the preparation
// stops with a warning (the waiting screen stays up).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "state/StaticValues.h"

class GameObject;
class LevelInfo;
class SeasonInfo;
class Transform;

class LevelManager : public Component {
 public:
  static LevelManager* Instance;
  static constexpr float FieldHalfWidth = StaticValues::FieldHalfWidth;

  Transform* thisTransform = nullptr;
  GameObject* obj_cur_season = nullptr;
  GameObject* obj_next_season = nullptr;
  GameObject* obj_cur_level = nullptr;
  // A load of that resource is in flight.
  bool resourceRequestCurSeason = false;
  bool resourceRequestNextSeason = false;
  bool resourceRequestLvl = false;
  int loaded_season = -1;
  int loaded_level = -1;
  SeasonInfo* season_cur = nullptr;
  SeasonInfo* season_next = nullptr;
  LevelInfo* level_cur = nullptr;
  Transform* trans_finish = nullptr;
  uint32_t layerMaskTerrain = 0;
  GameObject* obj_roads[2] = {nullptr, nullptr};
  std::vector<GameObject*> obj_col;
  std::vector<GameObject*> obj_col_long;

  void Awake() override;

  void PrepareSeason();
  void CalculateSeason();
  void CalculateChaseMode();
  void LoadLevel();
  void LoadingCompleted();
  // The runner and the level ready for a new attempt.
  void LevelReset();
  // The level's defenders and teammates re-skinned (a run begins) or knocked down (a run ends).
  void RefreshSkins();
  // The menu shows the level: at the end of this frame its traps start their cycles over, the
  // touchdown trigger is armed and physics starts over, so the attempt plays without the history of the levels before it or of
  // the screens since the build, as at a fresh start, what a level's replay, booted fresh, finds
  // too. The end of the frame, wherever in it the menu showed: the rest of the frame differs.
  void StartAtMenu() { startPending_ = true; }
  void LateUpdate() override;
  void StopLevel();
  // The running teammates re-slotted; a teammate tells when it joins or falls (TeammatesChanged).
  void UpdateTeammateDistance();
  void ResetLoadedLevelID() { loaded_level = -1; }

 private:
  void LoadCurSeason(int season);
  void LoadNextSeason(int season);
  void LoadLevelResource(int number);
  void onCurSeasonLoadCompleted(const std::shared_ptr<const nlohmann::json>& doc, int season);
  void onNextSeasonLoadCompleted(const std::shared_ptr<const nlohmann::json>& doc, int season);
  void onLevelLoadCompleted(const std::shared_ptr<const nlohmann::json>& doc, int resource);
  void SwitchScenery(bool chase);
  // The parsed resource, or nothing (with the parser's warnings) when it is missing or bad.
  GameObject* BuildSeason(const std::shared_ptr<const nlohmann::json>& doc, const std::string& path);
  GameObject* BuildLevel(const std::shared_ptr<const nlohmann::json>& doc, const std::string& path);
  void Replace(GameObject*& slot);

  bool startPending_ = false;
  int requested_level_ = -1;  // the level number the current load stands for
};
