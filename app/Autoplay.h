// The --autoplay bot: plays whole levels as a player would, through the same input. It taps
// Play when the menu's Play screen is up and steers with a real finger: it holds the pointer and
// slides it at the speed that makes the runner head for the middle of the lane. When the
// touchdown's timing bar is up it lifts the finger and taps as the needle passes its aim, near
// the middle with a seeded spread. Every offer (the fail screen's retry, the results' offer) is
// pressed once, so the services answer it as --ads says; then it moves on with the skip or next
// button. All presses go through UISystem::Press, which hit-tests as a finger would.
//
// A level counts as finished when its results have been left and the menu is up again; after N
// of them (0 = no limit) the bot asks the world to quit. Lives on an object that survives scene
// loads.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rng.h"

class World;

class Autoplay : public Component {
 public:
  static constexpr float MenuDelay = 0.5f;  // seconds a screen's buttons are up before a press
  static constexpr float Edge = 40.f;       // pixels from the screen's sides where the finger lifts
  static constexpr float MaxSteer = 40.f;
  static constexpr float AimSpread = 9.f;   // degrees either side of the bar's middle

  int levels = 0;
  int finished = 0;

  void Awake() override;
  void Update() override;

 private:
  // Which screen's buttons the bot is answering; a new one starts with its offer untried.
  enum class Panel { None, Fail, Results };

  void Steer(float sens, float x, float vx);
  void LiftFinger();
  bool TimingBar();
  void Answer(Panel panel, const char* offer, const char* next, bool offerLive);
  bool Waited();

  Rng rng_;
  float timer_ = 0.f;
  bool fingerDown_ = false;
  float fingerX_ = 0.f;
  // The timing bar: the needle's angle last frame and where the bot taps.
  bool aiming_ = false;
  float aim_ = 0.f;
  float lastNeedle_ = 0.f;
  Panel panel_ = Panel::None;
  bool offerTried_ = false;
  bool leftResults_ = false;
};

void AddAutoplay(World& world, int levels);
