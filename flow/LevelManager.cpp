// Sections: 1. choosing the season and the level; 2. the load chain; 3. completion.
#include "flow/LevelManager.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "flow/LevelBuilder.h"
#include "flow/LevelEvents.h"
#include "flow/LevelInfo.h"
#include "flow/LevelPlan.h"
#include "flow/SeasonInfo.h"
#include "level/EnemyRBs.h"
#include "level/FinishObject.h"
#include "presentation/GameLayers.h"
#include "presentation/ShaderManager.h"
#include "runner/MainPlayer.h"
#include "runner/TeammatesChanged.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

LevelManager* LevelManager::Instance = nullptr;

namespace {
constexpr int LastSeason = 11;
constexpr int SeasonIds = 12;
constexpr int RecentSeasons = 4;

std::string SeasonPath(int id) { return "Levels/season" + std::to_string(id); }
std::string LevelPath(int n) { return "Levels/lvl" + std::to_string(n); }

// After an empty load of resource number: true when its fallback (number 0) is still to be
// tried, false with a warning when the fallback was what came back empty.
bool TryFallback(int number, const char* fallback) {
  if (number != 0) return true;
  Log::Warning("%s is missing too; the level cannot be prepared", fallback);
  return false;
}
}  // namespace

void LevelManager::Awake() {
  world().RegisterSlot(Instance, this);
  if (!thisTransform) thisTransform = &transform();
  layerMaskTerrain = GameLayers::Mask(GameLayers::Terrain);
  world().events.On<TeammatesChanged>(*this, [](LevelManager& m, TeammatesChanged&) { m.UpdateTeammateDistance(); });
}

// ---- 1. choosing ---------------------------------------------------------------------------

void LevelManager::PrepareSeason() {
  if (EnemyRBs::Instance) EnemyRBs::Instance->ResetEnemyRBs();
  if (LevelPlan::Instance) {
    LevelPlan::Instance->Apply(*GameData::data);
    // A course plays a level again after a run on it, which the game's own steps never do
    // without a reload: the passed checkpoints and the tackled defenders of a played level stay
    // out of play for its lifetime, and a reset only restores what lies ahead of a restart.
    ResetLoadedLevelID();
  }
  // CalculateSeason may turn the level index back to 0, and the chase choice must read the index
  // it leaves. After a plan step the index is a remainder by SeasonLevelMax, so CalculateSeason
  // returns at once and keeps the planned season.
  CalculateSeason();
  CalculateChaseMode();
  GameData& g = *GameData::data;
  if (loaded_season == g.cur_season_id) LoadLevel();
  else LoadCurSeason(g.cur_season_id);
  // At once, while the loads are still running.
  SwitchScenery(g.ChaseMode);
}

// Does nothing until the level index reaches SeasonLevelMax; then the next season becomes current,
// the index returns to 0 and a new next season is picked. While the last season is neither current
// nor done, the pick is the lowest one not done, or the one after it if that is current; otherwise
// it is random.
void LevelManager::CalculateSeason() {
  GameData& g = *GameData::data;
  if (g.cur_season_lvl_id < StaticValues::SeasonLevelMax) return;
  g.EndlessBest = 0;
  g.cur_season_id = g.next_season_id;
  g.cur_season_lvl_id = 0;
  const int s = g.cur_season_id;
  if (s != LastSeason && !g.seasons_done[LastSeason]) {
    int i = 0;
    while (i < SeasonIds && g.seasons_done[size_t(i)]) ++i;
    // The pick must differ from the current season, which may still be unmarked here: with 0 to 3
    // done and s = 4, the scan stops at 4 and the pick is 5. It cannot pass 11, because this
    // branch has season 11 not done and s different from 11.
    g.next_season_id = i == s ? i + 1 : i;
    return;
  }
  // Draws until an id is neither the current season nor one of the recent ones. At most five of
  // the twelve ids are ruled out, so at least seven remain to be found.
  for (;;) {
    const int a = world().random.Range(0, SeasonIds);
    bool taken = a == s;
    for (int k = 0; k < RecentSeasons && !taken; ++k) taken = g.prev_seasons[size_t(k)] == a;
    if (!taken) {
      g.next_season_id = a;
      return;
    }
  }
}

void LevelManager::CalculateChaseMode() {
  const int l = GameData::data->cur_season_lvl_id;
  // Indices count from 0 within the season, so these are its third, sixth and ninth levels.
  GameData::data->ChaseMode = l == 2 || l == 5 || l == 8;
}

void LevelManager::SwitchScenery(bool chase) {
  if (obj_roads[0]) obj_roads[0]->SetActive(!chase);
  if (obj_roads[1]) obj_roads[1]->SetActive(chase);
  for (GameObject* o : obj_col) o->SetActive(!chase);
  for (GameObject* o : obj_col_long) o->SetActive(chase);
}

// ---- 2. the load chain --------------------------------------------------------------------

// Handlers check the slot: a manager destroyed while its load was in flight ignores it.
void LevelManager::LoadCurSeason(int season) {
  resourceRequestCurSeason = true;
  world().resources.LoadAsync(SeasonPath(season), [self = this, season](std::shared_ptr<const nlohmann::json> doc) {
    // The captured season is the number that was asked for, which is 0 on a fallback and may then
    // differ from the record; the handler needs it to know whether a fallback is left.
    if (Instance == self) self->onCurSeasonLoadCompleted(doc, season);
  });
}

void LevelManager::LoadNextSeason(int season) {
  resourceRequestNextSeason = true;
  world().resources.LoadAsync(SeasonPath(season), [self = this, season](std::shared_ptr<const nlohmann::json> doc) {
    if (Instance == self) self->onNextSeasonLoadCompleted(doc, season);
  });
}

void LevelManager::LoadLevelResource(int number) {
  resourceRequestLvl = true;
  world().resources.LoadAsync(LevelPath(number), [self = this, number](std::shared_ptr<const nlohmann::json> doc) {
    if (Instance == self) self->onLevelLoadCompleted(doc, number);
  });
}

// Takes the slot by reference and empties it, so a build that then fails leaves nullptr there
// rather than a destroyed object. The callers also drop their component pointers into that object.
void LevelManager::Replace(GameObject*& slot) {
  if (slot) world().DestroyImmediate(*slot);
  slot = nullptr;
}

GameObject* LevelManager::BuildSeason(const std::shared_ptr<const nlohmann::json>& doc, const std::string& path) {
  if (!doc) return nullptr;
  std::vector<LevelIssue> issues;
  const auto data = LevelFormat::ParseSeason(*doc, world().resources.FileFor(path), LevelFormat::Mode::Loader, issues);
  return data ? LevelBuilder::BuildSeason(world(), *data, path, thisTransform) : nullptr;
}

GameObject* LevelManager::BuildLevel(const std::shared_ptr<const nlohmann::json>& doc, const std::string& path) {
  if (!doc) return nullptr;
  std::vector<LevelIssue> issues;
  const auto data = LevelFormat::ParseLevel(*doc, world().resources.FileFor(path), LevelFormat::Mode::Loader, issues);
  return data ? LevelBuilder::BuildLevel(world(), *data, path, thisTransform) : nullptr;
}

void LevelManager::onCurSeasonLoadCompleted(const std::shared_ptr<const nlohmann::json>& doc, int season) {
  resourceRequestCurSeason = false;
  Replace(obj_cur_season);
  season_cur = nullptr;
  obj_cur_season = BuildSeason(doc, SeasonPath(season));
  if (!obj_cur_season) {
    Log::Warning("CURRENT SEASON IS EMPTY: %d", GameData::data->cur_season_id);
    // With season 7 missing, the first call gets 7 and loads season 0 through this same handler;
    // if that is missing too, the call gets 0 and the chain ends here, with no next season or
    // level requested.
    if (TryFallback(season, "Levels/season0")) LoadCurSeason(0);
    return;
  }
  LoadNextSeason(GameData::data->next_season_id);
}

void LevelManager::onNextSeasonLoadCompleted(const std::shared_ptr<const nlohmann::json>& doc, int season) {
  resourceRequestNextSeason = false;
  Replace(obj_next_season);
  season_next = nullptr;
  obj_next_season = BuildSeason(doc, SeasonPath(season));
  if (!obj_next_season) {
    Log::Warning("NEXT SEASON IS EMPTY: %d", GameData::data->next_season_id);
    if (TryFallback(season, "Levels/season0")) LoadNextSeason(0);
    return;
  }
  // The record's id, even when season 0 stood in, so the next preparation for the same season goes
  // straight to its level.
  loaded_season = GameData::data->cur_season_id;
  season_cur = obj_cur_season->GetComponent<SeasonInfo>();
  season_next = obj_next_season->GetComponent<SeasonInfo>();
  LoadLevel();
}

void LevelManager::LoadLevel() {
  const int n = StaticValues::GetCurLvlID();
  // A level that is already standing needs no load, only the reset and the LevelReady event.
  // ResetLoadedLevelID sets -1 so that this test fails and the level is built afresh.
  if (loaded_level == n) {
    LoadingCompleted();
    return;
  }
  requested_level_ = n;
  LoadLevelResource(n);
  if (ShaderManager::Instance && season_cur) ShaderManager::Instance->UpdateLevelSkin(int(season_cur->country));
}

void LevelManager::onLevelLoadCompleted(const std::shared_ptr<const nlohmann::json>& doc, int resource) {
  resourceRequestLvl = false;
  Replace(obj_cur_level);
  // The old LevelInfo went with its object. If no level can be built this stays null, and the
  // calls passed on to the level are skipped.
  level_cur = nullptr;
  obj_cur_level = BuildLevel(doc, LevelPath(resource));
  if (!obj_cur_level) {
    Log::Warning("LEVEL IS EMPTY: %d", requested_level_);
    if (TryFallback(resource, "Levels/lvl0")) LoadLevelResource(0);
    return;
  }
  // The requested number, also when the content came from the fallback.
  loaded_level = requested_level_;
  level_cur = obj_cur_level->GetComponent<LevelInfo>();
  // Comes first, since the finish position and the markers handed to FinishObject are both taken
  // from the list it fills.
  level_cur->PrepareLevelData();
  const Vec3 finish = level_cur->GetFinishPos();
  if (trans_finish) trans_finish->SetPosition(finish);
  world().events.Raise(FinishPlaced{finish.z});
  if (FinishObject::Instance) FinishObject::Instance->CollectCircles(level_cur->finishPos);
  LoadingCompleted();
}

// ---- 3. completion ------------------------------------------------------------------------

void LevelManager::LevelReset() {
  MainPlayer::ResetMainPlayers();
  if (!level_cur) return;
  level_cur->RerfeshLevel();
  level_cur->RefreshSkins();
}

void LevelManager::RefreshSkins() {
  if (level_cur) level_cur->RefreshSkins();
}

void LevelManager::LateUpdate() {
  if (!startPending_) return;
  // Cleared at once, so a request from StartAtMenu is served at the end of one frame, and several
  // within a frame count as one.
  startPending_ = false;
  if (level_cur) level_cur->RestartCycles();
  if (FinishObject::Instance) FinishObject::Instance->Arm();
  world().physics().Refresh();
}

void LevelManager::StopLevel() {
  if (level_cur) level_cur->StopLevel();
}

void LevelManager::UpdateTeammateDistance() {
  if (level_cur) level_cur->TeammateDistance();
}

void LevelManager::LoadingCompleted() {
  // Reset before the event, so that listeners of LevelReady meet the runner and the level ready
  // for an attempt, whether the level was just built or was already loaded.
  LevelReset();
  world().events.Raise(LevelReady{});
}
