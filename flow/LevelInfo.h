// The content component at the root of a level: collects the level's pieces once after the
// level is instantiated, answers where the finish is, and offers the level-wide operations a
// run uses: reset for a new attempt, skins, the traps' cycles started over, stopping everything
// at the end of a run.
//
// Contract: PrepareLevelData runs once, right after the level's tree has initialised; lists
// keep hierarchy order. A level holds at least one finish marker; the last one is the finish.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class CheckpointBlock;
class EventDecorationLogic;
class FinishPos;
class GameEnemy;
class GameTeammate;
class ObjectMoving;
class ObjectReset;
class TrapPush;

class LevelInfo : public Component {
 public:
  std::vector<CheckpointBlock*> lvlCheckpoints;  // inactive ones included
  std::vector<GameTeammate*> lvlTeammates;
  std::vector<GameEnemy*> lvlEnemies;
  std::vector<ObjectReset*> lvlObjects;
  std::vector<TrapPush*> lvlTraps;
  std::vector<ObjectMoving*> lvlMovers;
  std::vector<FinishPos*> finishPos;
  std::vector<EventDecorationLogic*> eventDecorationLogic;

  // Also dresses the seasonal decoration groups for the events that are on, Halloween first.
  void PrepareLevelData();
  // The active checkpoint blocks that can count a checkpoint.
  int CheckpointLines() const;
  // World position of the last finish marker; the level's own position when it has none.
  Vec3 GetFinishPos() const;
  // Puts the runner at its restore position and resets the objects lying more than 59 units
  // ahead of it.
  void RerfeshLevel();
  void RefreshSkins();
  // The launchers and the moving obstacles start their cycles over, as from the level's build.
  void RestartCycles();
  // Knocks every defender and teammate down, without score or sound.
  void StopLevel();
  // Hands the running teammates their slots in list order, the first 5..6 units ahead of the
  // runner, the next 10..11 and so on; one not running gets the next free band without taking it.
  void TeammateDistance();
};
