#include "app/Autoplay.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/UISystem.h"
#include "run/UIAnimation.h"
#include "run/UIManager.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"

void AddAutoplay(World& world, int levels) {
  GameObject& o = world.CreateObject("Autoplay");
  o.dontDestroyOnLoad = true;
  o.AddComponent<Autoplay>().levels = levels;
}

void Autoplay::Update() {
  World& w = world();
  const GamePlayer* p = MainPlayer::player();
  const bool running = p && p->isRun && p->enabled();
  if (wasRunning_ && !running) {
    ++finished;
    Log::Info("autoplay: run %d over", finished);
    if (levels > 0 && finished >= levels) w.quitRequested = true;
  }
  wasRunning_ = running;
  if (running) {
    Steer(ControlManager::sens, p->currentPosition.x, p->currentVelocity.x);
    return;
  }
  if (fingerDown_) {
    fingerDown_ = false;
    w.input.SetPointer(false, Vec2(fingerX_, float(w.screen.height) * 0.6f));
  }
  const UIAnimation* play = UIManager::Instance ? UIManager::Instance->uiAnim[size_t(UIManager::id::Play)] : nullptr;
  if (!play || !play->shown()) {
    menuTimer_ = 0.f;
    return;
  }
  menuTimer_ += w.time.unscaledDeltaTime;
  if (menuTimer_ < MenuDelay) return;
  menuTimer_ = 0.f;
  w.ui().Press("UI/Play/Content/PlayButton");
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
