// The --autoplay bot: plays whole levels as a player would, only through the screen. Its one
// finger is the pointer the front end hands the game (in a window it passes the services'
// notices first, so whatever covers a button takes the tap meant for it): it taps at a
// button's middle as the button stands on screen, drags to steer and taps to stop the timing
// bar.
//
// What it answers is a table of screens (app/AutoplayScreens.cpp), looked at in order each
// frame; the first one up answers, one small function each. A screen that comes up starts with
// the bot's reaction delay and its note cleared (what it has already tried there).
//
// While the runner runs it looks down the lane once per reaction as a player does: rays ahead
// along a few lanes find what stands there within the camera's view and its look-ahead
// (defenders, traps and obstacles to avoid; coins, keys and jump pads to take), and it heads for
// the lane that looks best, sticking to its choice unless another is clearly better. It acts on
// what it saw a reaction delay ago, steers with some noise, passes defenders close when it dares
// to and stops the needle near its aim with a spread. Every one of those traits follows from
// --bot-skill (AutoplaySkill). With its seed the bot is deterministic.
//
// A level counts as finished when its results have been left and the Play screen is up again;
// after N of them (0 = no limit) the bot asks the world to quit. Lives on an object that
// survives scene loads.
#pragma once

#include <optional>
#include <string_view>

#include "app/AutoplaySkill.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rng.h"
#include "engine/physics/RaycastHit.h"

class World;

class Autoplay : public Component {
 public:
  static Autoplay* Instance;

  static constexpr float Edge = 40.f;  // pixels from the screen's sides where the finger lifts
  static constexpr float MaxSteer = 40.f;
  static constexpr int Lanes = 9;          // from -16 to 16, 4 apart
  static constexpr float LaneSpacing = 4.f;
  static constexpr int TapFrames = 3;       // frames a tapping finger stays down
  static constexpr float PhysicsStep = 0.02f;
  static constexpr float Stuck = 120.f;    // seconds on one screen before the bot says so
  // Room kept from a moving thing's side (the runner's half width and a little more), and the
  // share of its speed a defender can turn sideways while it runs at the runner.
  static constexpr float Contact = 2.f;
  static constexpr float DefenderTurn = 0.5f;
  static constexpr float LaneEdge = 20.f;
  // Beyond a defender's reach, the room where passing it still counts as a near miss (a
  // defender more than 10 to 14 aside when it is passed earns nothing, by the difficulty).
  static constexpr float NearMissBand = 6.f;

  // The bot's one finger, in window pixels (origin top left, y down).
  struct Finger {
    bool down = false;
    Vec2 pixels{0.f};
  };

  int levels = 0;
  int finished = 0;
  float skill = 0.7f;
  // On a tour (soaks) the bot also opens the menu's side screens, one before each level.
  bool tour = false;
  int toured = -1;  // the finished count when it last did
  // Once per session it wears an unlocked skin (the skin screen's tour does it too).
  bool equipped = false;
  // A level's one more attempt is bought once, as a player tries again before giving up: one
  // the bot loses the same way each time would otherwise be retried for ever while videos play.
  bool retried = false;
  // What the front end draws over the game's screens, as the bot sees it each frame: the
  // middle of the consent notice's OK button while the notice is up.
  std::optional<Vec2> noticeOk;

  const Finger& finger() const { return finger_; }

  // The player the skill makes (AutoplaySkill).
  AutoplaySkill traits() const { return AutoplaySkill::Of(skill); }
  // Seconds between something coming up and the bot acting on it.
  float ReactionDelay() const { return traits().reaction; }
  // Degrees either side of the aim where the needle is stopped.
  float AimSpreadNow() const { return traits().aimSpread; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // --- for the screen answers
  // True once the reaction delay has passed since the screen came up or since the last tap.
  bool Reacted();
  // What the bot noted on this screen (0 when it came up).
  int& note() { return note_; }
  // A tap at window pixels: the finger comes down there for TapFrames frames, then lifts.
  // False when the finger was still on the screen: it lifts first, the tap comes next time.
  bool TapAt(Vec2 pixels);
  // Taps the middle of the button at the path (World::Find style) when it can be seen: active,
  // interactable and of some size on screen. Whatever is on top there takes the tap.
  bool TapButton(std::string_view path);
  void LiftFinger();
  // A pick among n (0..n-1) from the bot's seed.
  int Choose(int n) { return rng_.Range(0, n); }
  // Steering a runner: towards the lane that looks best.
  bool Run();
  // The touchdown's timing bar: a tap as the needle passes the aim.
  bool TimingBar();
  // The flying ball: steered to the landing circle nearest where it will come down.
  bool SteerBall();
  // The Play screen is up again after results were left: one more level finished.
  bool CountFinished();
  void LeftResults() { leftResults_ = true; }

 private:
  struct Decision {
    float at = -1.f;
    float laneX = 0.f;
  };
  static constexpr int Remembered = 8;

  void Steer(float sens, float x, float vx);
  void Press(Vec2 pixels);
  // The lane (its x) that looks best from pos.
  float ChooseLane(const Vec3& pos, float runSpeed);
  float LaneScore(const Vec3& pos, float laneX);
  // Lanes a defender or a shuttling block can still reach before the runner is past it,
  // judged from how fast it came between this look and the last.
  void AvoidMovers(const Vec3& pos, float runSpeed, float* scores);
  static float LaneX(int lane) { return (float(lane) - float(Lanes / 2)) * LaneSpacing; }
  // How much a thing this far ahead weighs: nearer things more, the look's end still a little.
  float Nearness(float ahead) const { return 1.f - ahead / (traits_.lookAhead + 10.f); }
  void NoteSweep(const GameObject& o, float near);
  void NoteMover(const GameObject& o, bool chases);
  float Noise(float scale);

  Rng rng_;
  AutoplaySkill traits_;  // of the skill, taken afresh each frame
  Finger finger_;
  int tapFrames_ = 0;
  bool steering_ = false;
  int answering_ = -1;  // the table row answered last frame
  float timer_ = 0.f;
  float onScreen_ = 0.f;  // seconds on the row answered
  int note_ = 0;
  float laneX_ = 0.f;  // the lane acted on: the choice of a reaction ago
  // The latest choice, which the next look sticks to: sticking to the lane acted on instead
  // made a look between two equal lanes undo the one before it, a reaction late each time.
  float chosenX_ = 0.f;
  float lookedAt_ = -1.f;
  Decision decisions_[Remembered];
  int nextDecision_ = 0;
  RaycastHit hits_[8];
  // Spinning bars seen on this look: a player keeps clear of the whole circle one sweeps, not
  // only of where the bar stands at the moment.
  struct Sweep {
    float x = 0.f;
    float radius = 0.f;
    float near = 0.f;
  };
  Sweep sweeps_[4];
  int sweepCount_ = 0;
  // Defenders and shuttling blocks seen on this look and on the one before, and where: a
  // player judges how fast one comes, and so where it can still get, from watching it.
  struct Sighting {
    const GameObject* who = nullptr;  // compared, never followed: it may be gone by now
    Vec3 at{0.f};
    float halfWidth = 0.f;
    bool chases = false;  // a defender, which runs at the runner
  };
  static constexpr int Watched = 12;
  Sighting seen_[Watched], before_[Watched];
  int seenCount_ = 0, beforeCount_ = 0;
  float seenAt_ = -1.f, beforeAt_ = -1.f;
  // The timing bar: the needle's angle last frame, where the bot taps and whether it has.
  bool aiming_ = false;
  bool stopped_ = false;
  float aim_ = 0.f;
  float lastNeedle_ = 0.f;
  bool leftResults_ = false;
};

// One screen the bot answers: true when it was up and answered this frame.
struct AutoplayScreen {
  const char* name;
  bool (*answer)(Autoplay& bot);
};
// The table, in the order the bot looks; the first screen up answers.
extern const AutoplayScreen AutoplayScreens[];
extern const int AutoplayScreenCount;

void AddAutoplay(World& world, int levels, float skill = 0.7f, bool tour = false);
