// Sections: 1. initialisation and re-arming; 2. the runner's contacts; 3. passing the line
// unseen, sinking the pads.
#include "runner/CheckpointBlock.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "level/GameEnemy.h"
#include "level/ItemJump.h"
#include "presentation/AudioManager.h"
#include "presentation/ParticleManager.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/RunnerEvents.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

// ---- 1. initialisation and re-arming ------------------------------------------------------

void CheckpointBlock::Awake() {
  thisTransform = &transform();
  std::vector<BoxCollider*> zones;
  gameObject().GetComponents(zones);
  for (size_t i = 0; i < col_triggers.size() && i < zones.size(); ++i) col_triggers[i] = zones[i];
  if (zones.size() < col_triggers.size())
    Log::Warning("%s needs an approach zone and a line; it counts no checkpoint", gameObject().name.c_str());
  for (Transform* child : thisTransform->children()) child->gameObject().GetComponentsInChildren(itemJumps);
  for (Transform* child : thisTransform->children()) child->gameObject().GetComponentsInChildren(gameEnemies);
  // Nothing to do each frame until the block is armed or passed.
  SetEnabled(false);
}

void CheckpointBlock::RefreshBlocks() {
  if (doNotRestore) {
    for (GameEnemy* e : gameEnemies) {
      e->ActiveRagdoll(false);
      e->CheckpointEnemyVis(false);
    }
    return;
  }
  SetEnabled(true);
  for (GameEnemy* e : gameEnemies) {
    e->PrepareEnemy();
    e->CheckpointEnemyVis(true);
  }
  for (ItemJump* pad : itemJumps) pad->ResetJump();
  if (!HasLine()) return;
  BoxCollider* approach = col_triggers[0];
  col_triggers[1]->SetEnabled(true);
  // Across the lane the zone stays where the content put it; along the run it sits at the
  // distance of the current difficulty.
  Vec3 centre = approach->center();
  centre.z = StaticValues::DiffCheckpointDistance[size_t(GameData::data->difficulty)];
  approach->SetCenter(centre);
  approach->SetEnabled(!GameData::data->ChaseMode);
}

float CheckpointBlock::LineZ() const { return thisTransform->TransformPoint(col_triggers[1]->center()).z; }

void CheckpointBlock::CheckpointStatus(bool value) {
  if (objCheckpoint) objCheckpoint->SetActive(value);
}

std::array<int, 2> CheckpointBlock::PadsToLight(int drawn, int count, int difficulty) {
  std::array<int, 2> lit{drawn, -1};
  if (difficulty > 1 || count < 2) return lit;
  lit[1] = drawn == 0 ? 1 : (drawn == count - 1 ? drawn - 1 : drawn + 1);
  return lit;
}

// ---- 2. the runner's contacts -------------------------------------------------------------

void CheckpointBlock::OnTriggerEnter(const Contact& other) {
  if (!other.CompareTag("Player") || !HasLine()) return;
  BoxCollider* approach = col_triggers[0];
  BoxCollider* line = col_triggers[1];
  if (other.thisCollider == approach && approach->enabled())
    Approach();
  else if (other.thisCollider == line && line->enabled())
    Pass();
}

void CheckpointBlock::Approach() {
  world().haptics().Pulse(HapticPulse::HeavyImpact);
  if (AudioManager::Instance) AudioManager::Instance->PlayJump(thisTransform->position());
  col_triggers[0]->SetEnabled(false);
  const int count = int(itemJumps.size());
  if (count == 0) return;
  jumpID = world().random.Range(0, count);
  for (int pad : PadsToLight(jumpID, count, GameData::data->difficulty))
    if (pad >= 0) itemJumps[size_t(pad)]->ShowJump();
}

void CheckpointBlock::Pass() {
  col_triggers[1]->SetEnabled(false);
  // A runner that cleared the approach zone in the air has the pads behind it.
  col_triggers[0]->SetEnabled(false);
  goHideLine = true;
  doNotRestore = true;
  if (jumpsTransform) curPos = jumpsTransform->position();
  targetPos = curPos.y - SinkDepth;
  const int checkpoints = world().events.Raise(CheckpointPassed{}).checkpoints;
  if (GamePlayer* p = MainPlayer::player()) {
    p->SetRestorePosition(thisTransform->position());
    if (ParticleManager::Instance) ParticleManager::Instance->PlayParticle(p->PlayerPosition(), 2);
    Trace& trace = world().trace;
    if (trace.enabled()) {
      const Vec3 at = p->PlayerTransform()->position();
      trace.Begin("checkpoint_passed", world().time.time)
          .Int("checkpoints", checkpoints)
          .Num("line_z", LineZ())
          .Num("x", at.x).Num("y", at.y).Num("z", at.z)
          .End();
    }
  }
  // Re-bases the finger on the next frame.
  if (ControlManager::Instance) ControlManager::Instance->PauseInput(0.f);
  SetEnabled(true);
}

// ---- 3. passing the line unseen, sinking the pads -----------------------------------------

// A launched runner flies over the line's zone; having passed its z, it has passed the line.
// Only a runner on its way counts: a prepared one stands still and a tackled one no longer runs.
void CheckpointBlock::CountPassedLine() {
  if (!HasLine() || !col_triggers[1]->enabled()) return;
  const GamePlayer* p = MainPlayer::player();
  if (p && p->RunsPast(LineZ())) Pass();
}

// Once a step, on the pose the last step left: a slow frame runs several steps, and a runner
// tackled or scoring in a later one of them has passed the line before that.
void CheckpointBlock::FixedUpdate() { CountPassedLine(); }

void CheckpointBlock::Update() {
  if (!goHideLine) return;
  // timer is never reset: a block sinks its row once in its lifetime.
  if (timer >= 1.f) {
    SetEnabled(false);
    return;
  }
  const float dt = world().time.deltaTime;
  timer += dt;
  if (!jumpsTransform) return;
  const float y = jumpsTransform->position().y;
  jumpsTransform->SetPosition(Vec3(curPos.x, y + (targetPos - y) * std::clamp(dt, 0.f, 1.f), curPos.z));
}
