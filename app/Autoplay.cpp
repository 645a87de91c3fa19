#include "app/Autoplay.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "run/GameResults.h"
#include "run/IngameFail.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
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
  const GamePlayer* p = MainPlayer::player();
  if (p && p->isRun && p->enabled() && !p->isFinished) {
    panel_ = Panel::None;
    Steer(ControlManager::sens, p->currentPosition.x, p->currentVelocity.x);
    return;
  }
  LiftFinger();
  // An advert in front of the game takes every touch until it closes.
  if (w.services().overlay().playing()) return;
  if (const IngameFail* fail = IngameFail::Instance; fail && fail->isReadyToNext) {
    Answer(Panel::Fail, "UI/IngameStars/Content/Offer", "UI/IngameStars/Content/Skip",
           fail->but_offer && fail->but_offer->interactable);
    return;
  }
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

// While the bar is up the finger stays off the screen, and comes down once as the needle
// passes the aim: the press is a touch that starts, which the steering input hands to the bar.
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

// The steering value follows the finger's speed (about 2 x pixels per frame x sens), so the
// finger slides at the speed that gives the push wanted: towards x = 0, damped by the sideways
// velocity. Near a side of the screen the finger lifts and comes down again in the middle.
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
