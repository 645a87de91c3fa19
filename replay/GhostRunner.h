// The ghost: on a level with a best replay, a translucent copy of the runner's body runs the best
// run's path beside the player. Its positions come from the replay's path (a sample every
// replay::PathInterval of game time), interpolated at the game time since the run began, so it
// keeps step with the run through slow motion and restarts alike. It has no collider and no
// body, draws no random number and writes nothing: the world is the same with it or without.
//
// Stored setting "ghost": 1 shows it, 0 hides it; absent reads as on. The body is built once, on
// the first run that has a ghost; each run only copies the best path into a buffer reserved once,
// so nothing is allocated per frame.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Animator;
class GameObject;

class GhostRunner : public Component {
 public:
  static GhostRunner* Instance;
  static constexpr float Alpha = 0.5f;
  static constexpr const char* SettingKey = "ghost";

  void Awake() override;
  void LateUpdate() override;

  // A run begins on `level`: its best replay, if any and if the ghost is on, sets the ghost going.
  void RunBegan(int level, int bodySkin);
  // The run's results are settled: the ghost leaves.
  void RunSettled();

  bool running() const { return running_; }
  // Where the ghost stands this frame.
  Vec3 position() const { return position_; }
  GameObject* body() const { return body_; }

 private:
  void Build(int bodySkin);
  void Show(bool on);

  std::vector<Vec3> path_;
  bool running_ = false;
  double start_ = 0.0;
  Vec3 position_{0.f};
  GameObject* body_ = nullptr;
  Animator* anim_ = nullptr;
};

void AddGhostRunner(World& world);
