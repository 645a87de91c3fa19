#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "flow/GameLayers.h"
#include "level/FinishCircle.h"
#include "level/FinishObject.h"
#include "level/ItemCoin.h"
#include "level/ItemKey.h"
#include "level/JumpTrigger.h"
#include "meta/BonusGame.h"
#include "meta/RewardGift.h"
#include "run/GameResults.h"
#include "run/IngameFail.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/BallRagdoll.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/PowerLine.h"

void AddAutoplay(World& world, int levels) {
  GameObject& o = world.CreateObject("Autoplay");
  o.dontDestroyOnLoad = true;
  o.AddComponent<Autoplay>().levels = levels;
}

void Autoplay::Awake() { rng_.Seed(world().options().seed); }

bool Autoplay::Waited() {
  timer_ += world().time.unscaledDeltaTime;
  if (timer_ < MenuDelay) return false;
  timer_ = 0.f;
  return true;
}

void Autoplay::Update() {
  World& w = world();
  if (TimingBar()) return;
  if (SteerBall()) return;
  const GamePlayer* p = MainPlayer::player();
  if (p && p->isRun && p->enabled() && !p->isFinished) {
    panel_ = Panel::None;
    // A player looks again a few times a second, not every frame.
    if (++lookFrame_ >= LookEvery) {
      lookFrame_ = 0;
      laneX_ = ChooseLane(p->currentPosition);
    }
    Steer(ControlManager::sens, p->currentPosition.x - laneX_, p->currentVelocity.x);
    return;
  }
  LiftFinger();
  // An advert in front of the game takes every touch until it closes.
  if (w.services().overlay().playing()) return;
  // The fail panel's flag outlives a watched retry, so the panel itself must be up.
  if (const IngameFail* fail = IngameFail::Instance;
      fail && fail->isReadyToNext && UIManager::Screen(UIManager::id::IngameStars)->shown()) {
    Answer(Panel::Fail, "UI/IngameStars/Content/Offer", "UI/IngameStars/Content/Skip",
           fail->but_offer && fail->but_offer->interactable);
    return;
  }
  if (Gift() || Chests() || RankBanner()) return;
  if (const GameResults* results = GameResults::Instance; results && results->isReadyToNext) {
    Answer(Panel::Results, "UI/GameResults/Content/Offer", "UI/GameResults/Content/Next",
           results->but_offer && results->but_offer->interactable);
    return;
  }
  const UIAnimation* play = UIManager::Instance ? UIManager::Instance->uiAnim[size_t(UIManager::id::Play)] : nullptr;
  if (!play || !play->shown()) {
    timer_ = 0.f;
    return;
  }
  if (leftResults_) {
    leftResults_ = false;
    ++finished;
    Log::Info("autoplay: level %d finished", finished);
    if (levels > 0 && finished >= levels) {
      w.quitRequested = true;
      return;
    }
  }
  if (!Waited()) return;
  w.ui().Press("UI/Play/Content/PlayButton");
}

// The offer first, once per panel, then the way on. An offer still live after its press was
// refused or skipped; a watched one takes the panel away or turns it to its "Continue".
void Autoplay::Answer(Panel panel, const char* offer, const char* next, bool offerLive) {
  if (panel_ != panel) {
    panel_ = panel;
    offerTried_ = false;
    timer_ = 0.f;
  }
  if (!Waited()) return;
  World& w = world();
  if (!offerTried_ && offerLive) {
    offerTried_ = true;
    w.ui().Press(offer);
    return;
  }
  if (w.ui().Press(next) && panel == Panel::Results) leftResults_ = true;
}

bool Autoplay::Gift() {
  const RewardGift* gift = RewardGift::Instance;
  if (!gift || !UIManager::Screen(UIManager::id::RewardGift)->shown()) return false;
  if (gift->isReadyToNext)
    Answer(Panel::Gift, "UI/RewardGift/Content/Offer", "UI/RewardGift/Content/Action",
           gift->but_offer && gift->but_offer->interactable);
  return true;
}

bool Autoplay::RankBanner() {
  if (!UIManager::Instance || !UIManager::Screen(UIManager::id::NewRank)->shown()) return false;
  if (Waited()) world().ui().Press("UI/NewRank/Content/Reward");
  return true;
}

bool Autoplay::Chests() {
  const BonusGame* game = BonusGame::Instance;
  if (!game) return false;
  if (UIManager::Screen(UIManager::id::BonusGamePreview)->shown()) {
    if (Waited()) world().ui().Press("UI/BonusGamePreview/Content/Open");
    return true;
  }
  if (!UIManager::Screen(UIManager::id::BonusGameChests)->shown()) return false;
  if (game->keys_count <= 0) {
    if (game->isReadyToNext)
      Answer(Panel::Chests, "UI/BonusGameChests/Content/Offer", "UI/BonusGameChests/Content/Continue",
             game->but_offer && game->but_offer->interactable);
    return true;
  }
  if (!Waited()) return true;
  int closed[16];
  int n = 0;
  for (size_t i = 0; i < game->but_chests.size() && n < int(std::size(closed)); ++i)
    if (game->but_chests[i]->interactable) closed[n++] = int(i);
  if (n == 0) return true;
  char path[64];
  std::snprintf(path, sizeof path, "UI/BonusGameChests/Content/Chests/Chest%d", closed[rng_.Range(0, n)]);
  world().ui().Press(path);
  return true;
}

// While the bar is up the finger stays off the screen, and comes down once as the needle
// passes the aim: the press is a touch that starts, which the steering input hands to the bar.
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

bool Autoplay::TimingBar() {
  const PowerLine* bar = PowerLine::Instance;
  if (!bar || !bar->IsActive() || bar->IsPressed()) {
    aiming_ = false;
    return false;
  }
  World& w = world();
  if (!aiming_) {
    aiming_ = true;
    aim_ = PowerLine::Middle + rng_.Range(-AimSpread, AimSpread);
    lastNeedle_ = bar->cur;
    LiftFinger();
    return true;
  }
  const float needle = bar->cur;
  const bool passed = (lastNeedle_ - aim_) * (needle - aim_) <= 0.f;
  lastNeedle_ = needle;
  if (!passed || fingerDown_) return true;
  fingerDown_ = true;
  fingerX_ = float(w.screen.width) * 0.5f;
  w.input.SetPointer(true, Vec2(fingerX_, float(w.screen.height) * 0.6f));
  return true;
}

void Autoplay::LiftFinger() {
  if (!fingerDown_) return;
  fingerDown_ = false;
  World& w = world();
  w.input.SetPointer(false, Vec2(fingerX_, float(w.screen.height) * 0.6f));
}

// What a lane holds within sight: each thing met along two rays either side of its middle
// counts, nearer things more; a dangerous one weighs far more than anything worth taking.
float Autoplay::LaneScore(const Vec3& pos, float laneX) {
  PhysicsWorld& physics = world().physics();
  float score = 0.f;
  for (float side : {-1.f, 1.f}) {
    const Vec3 from(laneX + side, 1.2f, pos.z + 1.5f);
    const int n = physics.Raycast(from, Vec3(0.f, 0.f, 1.f), hits_, int(std::size(hits_)), LookAhead,
                                  ~GameLayers::Mask(GameLayers::Terrain), true);
    for (int i = 0; i < n; ++i) {
      const GameObject& o = *hits_[i].gameObject;
      const float near = 1.f - hits_[i].distance / (LookAhead + 10.f);
      if (o.tag == "block" || o.tag == "enm" || o.tag == "enmStat") score -= 100.f * near;
      else if (o.GetComponent<ItemCoin>()) score += 3.f * near;
      else if (o.GetComponent<JumpTrigger>() || o.GetComponent<ItemKey>()) score += 20.f * near;
    }
  }
  return score;
}

float Autoplay::ChooseLane(const Vec3& pos) {
  float best = laneX_, bestScore = LaneScore(pos, laneX_) + 5.f;  // sticking to a choice
  for (int i = 0; i < Lanes; ++i) {
    const float x = (float(i) - float(Lanes / 2)) * LaneSpacing;
    const float score = LaneScore(pos, x) - 0.3f * std::abs(x - pos.x);
    if (score > bestScore) {
      best = x;
      bestScore = score;
    }
  }
  return best;
}

// The steering value follows the finger's speed (about 2 x pixels per frame x sens), so the
// finger slides at the speed that gives the push wanted: towards the chosen lane (x is the
// runner's offset from it), damped by the sideways velocity. Near a side of the screen the finger lifts and comes down again in the middle.
void Autoplay::Steer(float sens, float x, float vx) {
  World& w = world();
  const float width = float(w.screen.width);
  const float y = float(w.screen.height) * 0.6f;
  if (!fingerDown_) {
    fingerDown_ = true;
    fingerX_ = width * 0.5f;
    w.input.SetPointer(true, Vec2(fingerX_, y));
    return;
  }
  const float wanted = math::Clamp(-2.f * x - 0.25f * vx, -MaxSteer, MaxSteer);
  if (sens > 0.f) fingerX_ += wanted / (2.f * sens);
  if (fingerX_ < Edge || fingerX_ > width - Edge) {
    fingerDown_ = false;
    w.input.SetPointer(false, Vec2(fingerX_, y));
    return;
  }
  w.input.SetPointer(true, Vec2(fingerX_, y));
}
