// The finish zone (one per scene, on the game scene's "FinishZone" object, which the level
// flow places at the level's finish marker): the touchdown trigger `col` across the lane at
// the goal line, the celebration effects among its children, and the landing circles of the
// level being played.
//
// The circles are level content: the FinishCircle objects below the level's last FinishPos
// (which stands where the zone stands). The level flow hands each newly loaded level to
// CollectCircles; a circle that is destroyed with its level leaves the list by itself.
//
// Life of a run: ResetFinish arms the trigger (so does the level's start at its menu) and gives the circles their multipliers and new
// places; the first body tagged "Player" to enter the trigger is the touchdown
// (PlayerFinished), and so is a runner found past the trigger while it is armed (one launched
// over it: the runner looks before each physics step). The touchdown disarms the
// trigger, ends the run as won and starts the celebration effects one after another, every
// 0.2 s of game time.
#pragma once

#include <vector>

#include "engine/Component.h"

class BoxCollider;
class FinishCircle;
class FinishPos;
class ItemCoin;
class ParticleEffect;

class FinishObject : public Component {
 public:
  static FinishObject* Instance;
  static constexpr float PrtInterval = 0.2f;

  BoxCollider* col = nullptr;
  std::vector<ParticleEffect*> prts;  // children's effects, in child order
  int prt_id = 0;
  std::vector<ItemCoin*> itemCoins;          // below the finish marker
  std::vector<FinishCircle*> finishCircles;  // child order below the finish marker

  void Awake() override;
  void OnTriggerEnter(const Contact& other) override;

  // The coins and circles below the level's last finish marker (none when it has no marker).
  void CollectCircles(const std::vector<FinishPos*>& finishPos);
  // The touchdown is still to come this run.
  bool Armed() const;
  // The trigger's far face along the run: a runner found beyond it has gone over the trigger.
  float TriggerEndZ() const;
  void ResetFinish();
  // The touchdown trigger on, as at the zone's build.
  void Arm();
  void PlayerFinished();
  // Plays the next celebration effect; ends the repetition after the last one.
  void PrtFinish();

  EZ_OPS(FinishObject, EZ_OP(ResetFinish), EZ_OP(PlayerFinished), EZ_OP(PrtFinish))
};
