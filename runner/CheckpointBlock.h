// A checkpoint block of the level: two box trigger zones the runner passes in turn. The
// approach zone, some way before the block, lights one or two jump pads of the block's row;
// the line at the block counts the checkpoint, moves the restore point to the block and sinks
// the row of pads into the ground. The level reset re-arms a block the runner has not passed
// (its defenders prepared and shown, pads unlit, zones on) and keeps the defenders of a passed
// one out of sight.
//
// States: armed (both zones on) -> approached (approach zone off, pads lit) -> passed (line
// off, doNotRestore, the row sinking with the update on, then update off). On chase levels the
// approach zone stays off, so a block goes from armed straight to passed.
//
// Contract: the zone entered is the one the contact names, and only while it is on, so the line
// counts once per attempt even for a runner that cleared the approach zone in the air. The line
// also counts when the running runner is found past its z without having touched it: the pads
// before the block launch the runner well over the zone's top. That is looked for every physics
// step, as contacts are, so a line flown over counts in its place among them at any frame rate. The pads are the jump pads below
// the block, in hierarchy order.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class BoxCollider;
class GameEnemy;
class ItemJump;
class Transform;

class CheckpointBlock : public Component {
 public:
  static constexpr float SinkDepth = 32.f;

  // [0] the approach zone, [1] the line, in component order.
  std::array<BoxCollider*, 2> col_triggers{};
  std::vector<ItemJump*> itemJumps;
  std::vector<GameEnemy*> gameEnemies;
  Transform* thisTransform = nullptr;
  Transform* jumpsTransform = nullptr;
  GameObject* objCheckpoint = nullptr;
  int jumpID = 0;
  bool goHideLine = false;
  bool doNotRestore = false;
  Vec3 curPos{0.f};
  float targetPos = 0.f;
  float timer = 0.f;

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTriggerEnter(const Contact& other) override;

  void RefreshBlocks();
  void CheckpointStatus(bool value);
  // Both zones are there, so the block can count a checkpoint.
  bool HasLine() const { return col_triggers[0] && col_triggers[1]; }
  // The line's centre along the run.
  float LineZ() const;

  // The pads lit when pad drawn of count is drawn: that one and, on difficulty 0 and 1, its
  // neighbour (the next one up, or down from the last); -1 where there is none. A single pad
  // has no neighbour and is lit alone.
  static std::array<int, 2> PadsToLight(int drawn, int count, int difficulty);

  EZ_OPS(CheckpointBlock, EZ_OP(RefreshBlocks))
  EZ_BOOL_OPS(CheckpointBlock, EZ_BOOL_OP(CheckpointStatus))

 private:
  void Approach();
  void Pass();
  void CountPassedLine();
};
