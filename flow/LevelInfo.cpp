/*
 * Gathers a level's pieces into typed lists and then works the whole level through them.
 * PrepareLevelData fills the lists; the other methods read those lists instead of searching the
 * tree again, so they find nothing before it has run. A new attempt goes through RerfeshLevel,
 * which also needs a main player and does nothing without one.
 */
#include "flow/LevelInfo.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/QuotedText.h"
#include "engine/World.h"
#include "level/FinishPos.h"
#include "level/GameEnemy.h"
#include "level/ObjectMoving.h"
#include "level/ObjectReset.h"
#include "level/TrapPush.h"
#include "presentation/EventDecorationLogic.h"
#include "runner/CheckpointBlock.h"
#include "runner/GamePlayer.h"
#include "runner/GameTeammate.h"
#include "runner/MainPlayer.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

void LevelInfo::PrepareLevelData() {
  lvlCheckpoints.clear();
  lvlTeammates.clear();
  lvlEnemies.clear();
  lvlObjects.clear();
  lvlTraps.clear();
  lvlMovers.clear();
  finishPos.clear();
  eventDecorationLogic.clear();
  GameObject& root = gameObject();
  // The search takes in inactive blocks so that back() is the level's last block in hierarchy
  // order; without them an inactive final block would be passed over and the checkpoint hidden on
  // the one before it.
  root.GetComponentsInChildren(lvlCheckpoints, true);
  // The final block before the finish shows no checkpoint, whether it is active or not.
  if (!lvlCheckpoints.empty() && lvlCheckpoints.back()->objCheckpoint)
    lvlCheckpoints.back()->objCheckpoint->SetActive(false);
  root.GetComponentsInChildren(lvlTeammates);
  root.GetComponentsInChildren(lvlEnemies);
  root.GetComponentsInChildren(lvlObjects);
  root.GetComponentsInChildren(lvlTraps);
  root.GetComponentsInChildren(lvlMovers);
  root.GetComponentsInChildren(finishPos);
  root.GetComponentsInChildren(eventDecorationLogic);
  const GameData* data = GameData::data;
  if (data && data->GoHalloween)
    for (EventDecorationLogic* d : eventDecorationLogic) d->ActivateHalloween();
  if (data && data->GoChristmas)
    for (EventDecorationLogic* d : eventDecorationLogic) d->ActivateChristmas();
  if (finishPos.empty())
    Log::Warning("%s has no finish marker; the finish stays at the level's origin", Quoted(root.name).c_str());
}

int LevelInfo::CheckpointLines() const {
  int lines = 0;
  for (const CheckpointBlock* b : lvlCheckpoints) if (b->gameObject().activeInHierarchy() && b->HasLine()) ++lines;
  return lines;
}

Vec3 LevelInfo::GetFinishPos() const {
  if (finishPos.empty()) return transform().position();
  return finishPos.back()->thisTransform->position();
}

void LevelInfo::RerfeshLevel() {
  GamePlayer* p = MainPlayer::player();
  if (!p) return;
  p->PreparePlayer();
  // Read after PreparePlayer, which has put the runner at its restore position; read earlier, z
  // would still be the old one and the threshold would be off. For a restore at z 100, ResetObject
  // gets 159.
  const float restart = p->PlayerTransform()->position().z;
  const float ahead = restart + StaticValues::RestoreBackDistance - 1.f;
  int fired = 0;
  for (ObjectReset* o : lvlObjects) fired += o->ResetObject(ahead);
  Trace& trace = world().trace;
  if (trace.enabled()) trace.Begin("level_reset", world().time.time).Num("z", restart).Int("reset", fired).End();
}

void LevelInfo::RefreshSkins() {
  for (GameEnemy* e : lvlEnemies) e->RefreshEnemySkin();
  for (GameTeammate* t : lvlTeammates) t->RefreshTeammateSkin();
}

void LevelInfo::RestartCycles() {
  for (TrapPush* t : lvlTraps) t->RestartCycle();
  for (ObjectMoving* m : lvlMovers) m->RestartCycle();
}

void LevelInfo::StopLevel() {
  for (GameEnemy* e : lvlEnemies) e->KickEnemy(false, false, false);
  for (GameTeammate* t : lvlTeammates) t->TeammateKick(true);
}

void LevelInfo::TeammateDistance() {
  int slot = 1;
  // The slot moves on only when UpdateDistance returns true: with three teammates and the middle
  // one not running, the calls get 1, 2 and 2.
  for (GameTeammate* t : lvlTeammates) slot += t->UpdateDistance(slot) ? 1 : 0;
}
