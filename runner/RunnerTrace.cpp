/*
 * Copies the running player's state into the trace at a fixed spacing, adding up frame time and
 * taking the hearts from the answer to a raised RunState.
 */
#include "runner/RunnerTrace.h"

#include "engine/World.h"
#include "level/RunEvents.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"

void RunnerTrace::Update() {
  World& w = world();
  const GamePlayer* p = MainPlayer::player();
  if (!w.trace.enabled() || !p || !p->isRun) {
    // Cleared while idle, so a new run's first sample comes one full interval in.
    timer_ = 0.f;
    return;
  }
  timer_ += w.time.deltaTime;
  if (timer_ < Interval) return;
  // Subtracting keeps the overshoot: 0.52 leaves 0.02 towards the next sample.
  timer_ -= Interval;
  const Vec3& pos = p->currentPosition;
  const Vec3& vel = p->currentVelocity;
  w.trace.Begin("runner", w.time.time)
      .Num("x", pos.x).Num("y", pos.y).Num("z", pos.z)
      .Num("vx", vel.x).Num("vy", vel.y).Num("vz", vel.z)
      .Num("speed", p->currentSpeed).Num("offset", p->lerp_offset)
      .Bool("jump", p->isJump).Bool("pushed", p->isPushed).Bool("damaged", p->isDamaged)
      .Bool("fireRush", p->fireRush).Bool("restored", p->isRestored).Bool("finished", p->isFinished)
      .Int("hearts", w.events.Raise(RunState{}).heart_count)
      .Num("timeScale", w.time.timeScale)
      .End();
}
