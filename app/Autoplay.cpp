#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "level/FinishCircle.h"
#include "level/FinishObject.h"
#include "level/ItemCoin.h"
#include "level/ItemKey.h"
#include "level/JumpTrigger.h"
#include "level/ObjectMoving.h"
#include "presentation/GameLayers.h"
#include "runner/BallRagdoll.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/PowerLine.h"

Autoplay* Autoplay::Instance = nullptr;

void AddAutoplay(World& world, int levels, float skill, bool tour) {
  GameObject& o = world.CreateObject("Autoplay");
  o.dontDestroyOnLoad = true;
  Autoplay& bot = o.AddComponent<Autoplay>();
  bot.levels = levels;
  bot.skill = skill;
  bot.tour = tour;
}

void Autoplay::Awake() {
  world().RegisterSlot(Instance, this);
  rng_.Seed(world().options().seed);
}

void Autoplay::OnDestroy() { LiftFinger(); }

float Autoplay::Noise(float scale) { return scale * (rng_.Value() + rng_.Value() - 1.f); }

void Autoplay::Update() {
  World& w = world();
  traits_ = traits();
  timer_ += w.time.unscaledDeltaTime;
  if (tapFrames_ > 0) {
    if (--tapFrames_ == 0) finger_.down = false;
  } else {
    int answered = -1;
    for (int i = 0; i < AutoplayScreenCount && answered < 0; ++i) {
      // A screen just come up is looked at afresh; one that is not up leaves the last alone.
      const bool fresh = answering_ != i;
      const float timer = timer_;
      const int note = note_;
      if (fresh) timer_ = 0.f, note_ = 0;
      if (AutoplayScreens[i].answer(*this)) answered = i;
      else if (fresh) timer_ = timer, note_ = note;
    }
    onScreen_ = answered == answering_ ? onScreen_ + w.time.unscaledDeltaTime : 0.f;
    if (answered >= 0 && onScreen_ - w.time.unscaledDeltaTime < Stuck && onScreen_ >= Stuck)
      Log::Warning("autoplay: still on the %s screen after %.0f s", AutoplayScreens[answered].name, double(Stuck));
    answering_ = answered;
    if (answered < 0) LiftFinger();
  }
  w.input.SetPointer(finger_.down, finger_.pixels);
}

bool Autoplay::Reacted() { return timer_ >= traits_.reaction; }

void Autoplay::Press(Vec2 pixels) {
  finger_.down = true;
  finger_.pixels = pixels;
}

void Autoplay::LiftFinger() {
  finger_.down = false;
  steering_ = false;
}

bool Autoplay::TapAt(Vec2 pixels) {
  // A finger still on the screen lifts first: a tap is a touch that starts.
  if (finger_.down) {
    LiftFinger();
    return false;
  }
  Press(pixels);
  tapFrames_ = TapFrames;
  timer_ = 0.f;
  return true;
}

bool Autoplay::TapButton(std::string_view path) {
  World& w = world();
  GameObject* o = w.Find(path);
  const Button* b = o ? o->GetComponent<Button>() : nullptr;
  const UIRect* r = o ? o->GetComponent<UIRect>() : nullptr;
  if (!b || !r || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
  const Rect onScreen = w.ui().ScreenRect(*r);
  if (onScreen.width() < 1.f || onScreen.height() < 1.f) return false;
  return TapAt(onScreen.center());
}

bool Autoplay::CountFinished() {
  if (!leftResults_) return false;
  leftResults_ = false;
  retried = false;
  ++finished;
  Log::Info("autoplay: level %d finished", finished);
  if (levels <= 0 || finished < levels) return false;
  world().quitRequested = true;
  return true;
}

bool Autoplay::Run() {
  const GamePlayer* p = MainPlayer::player();
  if (!p || !p->isRun || !p->enabled() || p->isFinished) return false;
  const float now = world().time.unscaledTime;
  // A player looks again once per reaction, and acts on a look a reaction later.
  if (lookedAt_ < 0.f || now - lookedAt_ >= traits_.reaction) {
    lookedAt_ = now;
    const float lane = ChooseLane(p->currentPosition, p->currentVelocity.z);
    decisions_[nextDecision_] = Decision{now, lane + Noise(traits_.laneNoise)};
    nextDecision_ = (nextDecision_ + 1) % Remembered;
  }
  float seen = -1.f;
  for (const Decision& d : decisions_)
    if (d.at >= 0.f && d.at + traits_.reaction <= now && d.at > seen) {
      seen = d.at;
      laneX_ = d.laneX;
    }
  Steer(ControlManager::sens, p->currentPosition.x - laneX_, p->currentVelocity.x);
  return true;
}

// While the bar is up the finger stays off the screen, and comes down once as the needle
// passes the aim: the press is a touch that starts, which the steering input hands to the bar.
bool Autoplay::TimingBar() {
  const PowerLine* bar = PowerLine::Instance;
  if (!bar || !bar->IsActive()) {
    aiming_ = stopped_ = false;
    return false;
  }
  const float needle = bar->cur;
  if (!aiming_) {
    aiming_ = true;
    aim_ = PowerLine::Middle + Noise(AimSpreadNow());
    lastNeedle_ = needle;
    LiftFinger();
    return true;
  }
  const bool passed = (lastNeedle_ - aim_) * (needle - aim_) <= 0.f;
  lastNeedle_ = needle;
  if (!passed || stopped_) return true;
  stopped_ = true;
  World& w = world();
  TapAt(Vec2(float(w.screen.width) * 0.5f, float(w.screen.height) * 0.6f));
  return true;
}

// Where the flying ball will come down, stepped as the physics steps it (gravity, then drag),
// and the landing circle nearest that point along the lane; the finger steers the ball there.
bool Autoplay::SteerBall() {
  const BallRagdoll* ball = BallRagdoll::Instance;
  const FinishObject* zone = FinishObject::Instance;
  if (!ball || !ball->isThrow || ball->isDown || !zone || zone->finishCircles.empty()) return false;
  Vec3 at = ball->Position(), v = ball->rb->velocity();
  const float keep = 1.f - BallRagdoll::Drag * PhysicsStep;
  for (float t = ball->timer; t < BallRagdoll::maxWait && (at.y > 0.f || v.y > 0.f); t += PhysicsStep) {
    v = (v + Vec3(0.f, -9.81f * PhysicsStep, 0.f)) * keep;
    at += v * PhysicsStep;
  }
  const FinishCircle* best = zone->finishCircles.front();
  for (const FinishCircle* c : zone->finishCircles)
    if (std::abs(c->thisTransform->position().z - at.z) < std::abs(best->thisTransform->position().z - at.z)) best = c;
  Steer(ControlManager::sens, ball->Position().x - best->thisTransform->position().x, v.x);
  return true;
}

// What a lane holds within sight: each thing met along three rays, its middle and either side,
// counts, nearer things more (two side rays alone left a slim defender on the middle unseen); a dangerous one weighs far more than anything worth taking.
// Only what the camera shows counts: a thing beyond the picture's edges is not seen.
float Autoplay::LaneScore(const Vec3& pos, float laneX) {
  World& w = world();
  PhysicsWorld& physics = w.physics();
  const Camera* camera = w.render().mainCamera();
  if (!camera) return 0.f;
  const Frustum view = camera->frustum();
  float score = 0.f;
  for (float side : {-1.f, 0.f, 1.f}) {
    const Vec3 from(laneX + side, 1.2f, pos.z + 1.5f);
    const int n = physics.Raycast(from, Vec3(0.f, 0.f, 1.f), hits_, int(std::size(hits_)), traits_.lookAhead,
                                  ~GameLayers::Mask(GameLayers::Terrain), true);
    for (int i = 0; i < n; ++i) {
      if (!view.Contains(hits_[i].point)) continue;
      const GameObject& o = *hits_[i].gameObject;
      const float near = Nearness(hits_[i].distance);
      if (o.tag == "block" || o.tag == "enm" || o.tag == "enmStat") {
        score -= 100.f * near;
        NoteSweep(o, near);
        if (o.tag == "enm") NoteMover(o, true);
        else if (const ObjectMoving* m = o.GetComponent<ObjectMoving>(); m && m->isMove) NoteMover(o, false);
      }
      else if (o.GetComponent<ItemCoin>()) score += 3.f * traits_.greed * near;
      else if (o.GetComponent<JumpTrigger>() || o.GetComponent<ItemKey>()) score += 20.f * traits_.greed * near;
    }
  }
  return score;
}

void Autoplay::NoteSweep(const GameObject& o, float near) {
  const ObjectMoving* bar = o.GetComponent<ObjectMoving>();
  if (!bar || !bar->isRotY) return;
  const float x = o.transform.position().x;
  for (int i = 0; i < sweepCount_; ++i)
    if (std::abs(sweeps_[i].x - x) < 0.5f) return;
  if (sweepCount_ < int(std::size(sweeps_)))
    sweeps_[sweepCount_++] = {x, 0.5f * o.transform.lossyScale().x, near};
}

void Autoplay::NoteMover(const GameObject& o, bool chases) {
  for (int i = 0; i < seenCount_; ++i)
    if (seen_[i].who == &o) return;
  if (seenCount_ < Watched) seen_[seenCount_++] = {&o, o.transform.position(), 0.5f * o.transform.lossyScale().x, chases};
}

void Autoplay::AvoidMovers(const Vec3& pos, float runSpeed, float* scores) {
  // Looks further apart than this say nothing about how fast a thing moves (a restart, a pause).
  constexpr float Apart = 0.5f;
  const float dt = seenAt_ - beforeAt_;
  if (beforeAt_ < 0.f || dt <= 0.f || dt > Apart) return;
  for (int i = 0; i < seenCount_; ++i) {
    const Sighting& s = seen_[i];
    const Sighting* b = nullptr;
    for (int k = 0; k < beforeCount_ && !b; ++k)
      if (before_[k].who == s.who) b = &before_[k];
    const float ahead = s.at.z - pos.z;
    if (!b || ahead <= 0.f) continue;
    const Vec3 v = (s.at - b->at) / dt;
    const float closing = runSpeed - v.z;
    if (closing < 1.f) continue;
    const float meet = ahead / closing;
    // Where it will be when the runner gets there, were it to keep its line; a defender runs
    // at the runner, though, and can turn part of its speed aside until then.
    float from = math::Clamp(s.at.x + v.x * meet, -LaneEdge, LaneEdge), to = from;
    if (s.chases) {
      const float reach = DefenderTurn * std::hypot(v.x, v.z) * meet;
      from -= reach, to += reach;
    }
    // A novice watches where things are, a seasoned player where they are going; a daring one
    // passes a defender just beyond its reach, for the near miss.
    const float clear = Contact + s.halfWidth;
    const float weight = 100.f * traits_.foresight * Nearness(ahead);
    const float dare = s.chases ? 15.f * traits_.daring * Nearness(ahead) : 0.f;
    for (int l = 0; l < Lanes; ++l) {
      const float x = LaneX(l), off = std::max(from - clear - x, x - to - clear);
      if (off < 0.f) scores[l] -= weight;
      else if (off > Contact && off < Contact + NearMissBand) scores[l] += dare;
    }
  }
}

float Autoplay::ChooseLane(const Vec3& pos, float runSpeed) {
  sweepCount_ = 0;
  std::copy(seen_, seen_ + seenCount_, before_);
  beforeCount_ = seenCount_;
  beforeAt_ = seenAt_;
  seenCount_ = 0;
  seenAt_ = world().time.unscaledTime;
  float scores[Lanes];
  for (int i = 0; i < Lanes; ++i) scores[i] = LaneScore(pos, LaneX(i));
  AvoidMovers(pos, runSpeed, scores);
  // The runner's half width and a little room beyond the bar's reach.
  constexpr float Clear = 2.f;
  for (int i = 0; i < Lanes; ++i)
    for (int k = 0; k < sweepCount_; ++k)
      if (std::abs(LaneX(i) - sweeps_[k].x) < sweeps_[k].radius + Clear) scores[i] -= 100.f * sweeps_[k].near;
  int current = 0;
  for (int i = 1; i < Lanes; ++i)
    if (std::abs(LaneX(i) - chosenX_) < std::abs(LaneX(current) - chosenX_)) current = i;
  float best = LaneX(current), bestScore = scores[current] + 5.f;  // sticking to a choice
  for (int i = 0; i < Lanes; ++i) {
    const float score = scores[i] - 0.3f * std::abs(LaneX(i) - pos.x);
    if (score > bestScore) {
      best = LaneX(i);
      bestScore = score;
    }
  }
  chosenX_ = best;
  return best;
}

// The steering value follows the finger's speed (about 2 x pixels per frame x sens), so the
// finger slides at the speed that gives the push wanted: towards the chosen lane (x is the
// runner's offset from it), damped by the sideways velocity, off by a little noise. Near a
// side of the screen the finger lifts and comes down again in the middle.
void Autoplay::Steer(float sens, float x, float vx) {
  World& w = world();
  const float width = float(w.screen.width);
  const float y = float(w.screen.height) * 0.6f;
  if (!steering_) {
    if (finger_.down) {
      LiftFinger();
      return;
    }
    steering_ = true;
    Press(Vec2(width * 0.5f, y));
    return;
  }
  const float wanted = math::Clamp(-2.f * x - 0.25f * vx, -MaxSteer, MaxSteer) * (1.f + Noise(traits_.steerNoise));
  if (sens > 0.f) finger_.pixels.x += wanted / (2.f * sens);
  if (finger_.pixels.x < Edge || finger_.pixels.x > width - Edge) LiftFinger();
}
