// The --autoplay bot: plays whole levels as a player would, through the same input. It taps
// Play when the menu's Play screen is up and steers with a real finger: it holds the pointer and
// slides it at the speed that makes the runner head for the lane it chose. It chooses by looking
// down the lane as a player does: rays ahead along a few lanes find what stands there within
// sight (obstacles, defenders and static blockers to avoid; coins and lit jump pads to take),
// and it heads for the lane that looks best, sticking to its choice unless another is clearly
// better. When the
// touchdown's timing bar is up it lifts the finger and taps as the needle passes its aim, near
// the middle with a seeded spread; while the ball flies, it steers it towards the landing circle
// nearest to where the ball will come down. Every offer (the fail screen's retry, the results' offer) is
// pressed once, so the services answer it as --ads says; then it moves on with the skip or next
// button. The reward gift is answered the same way; in the chest game it opens chests at random
// (its seed) while keys are left, then answers the extra-keys offer. All presses go through
// UISystem::Press, which hit-tests as a finger would.
//
// A level counts as finished when its results have been left and the menu is up again; after N
// of them (0 = no limit) the bot asks the world to quit. Lives on an object that survives scene
// loads.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rng.h"
#include "engine/physics/RaycastHit.h"

class World;

class Autoplay : public Component {
 public:
  static constexpr float MenuDelay = 0.5f;  // seconds a screen's buttons are up before a press
  static constexpr float Edge = 40.f;       // pixels from the screen's sides where the finger lifts
  static constexpr float MaxSteer = 40.f;
  static constexpr float AimSpread = 9.f;   // degrees either side of the bar's middle
  static constexpr int Lanes = 9;           // from -16 to 16, 4 apart
  static constexpr float LaneSpacing = 4.f;
  static constexpr float LookAhead = 70.f;  // about 1.4 s at running speed
  static constexpr int LookEvery = 10;      // frames between two looks down the lane
  static constexpr float PhysicsStep = 0.02f;

  int levels = 0;
  int finished = 0;

  void Awake() override;
  void Update() override;

 private:
  // Which screen's buttons the bot is answering; a new one starts with its offer untried.
  enum class Panel { None, Fail, Results, Gift, Chests };

  void Steer(float sens, float x, float vx);
  // The lane (its x) that looks best from pos.
  float ChooseLane(const Vec3& pos);
  float LaneScore(const Vec3& pos, float laneX);
  void LiftFinger();
  bool TimingBar();
  bool SteerBall();
  void Answer(Panel panel, const char* offer, const char* next, bool offerLive);
  // The reward gift and the chest game after the results; true while one is up.
  bool Gift();
  bool Chests();
  // The new-rank banner the menu may raise before Play; its reward button takes it away.
  bool RankBanner();
  bool Waited();

  Rng rng_;
  float timer_ = 0.f;
  bool fingerDown_ = false;
  float fingerX_ = 0.f;
  float laneX_ = 0.f;
  int lookFrame_ = 0;
  RaycastHit hits_[8];
  // The timing bar: the needle's angle last frame and where the bot taps.
  bool aiming_ = false;
  float aim_ = 0.f;
  float lastNeedle_ = 0.f;
  Panel panel_ = Panel::None;
  bool offerTried_ = false;
  bool leftResults_ = false;
};

void AddAutoplay(World& world, int levels);
