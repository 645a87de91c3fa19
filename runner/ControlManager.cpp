#include "runner/ControlManager.h"

#include <cmath>

#include "engine/World.h"
#include "presentation/ScreenShape.h"
#include "runner/BallRagdoll.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/PowerLine.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

ControlManager* ControlManager::Instance = nullptr;
float ControlManager::fingerCurPos = 0.f;
float ControlManager::fingerDownPos = 0.f;
float ControlManager::deltaPos = 0.f;
float ControlManager::sens = 0.f;
float ControlManager::sens_init = 0.f;

void ControlManager::Awake() {
  world().RegisterSlot(Instance, this);
  world().events.On<ScreenShape>(*this, [](ControlManager& c, ScreenShape& e) { c.UpdateScreenSensetive(e.isTab); });
  fingerCurPos = fingerDownPos = deltaPos = 0.f;
  sens = 0.f;
  MeasureScreen();
}

void ControlManager::MeasureScreen() {
  const float dpi = world().screen.dpi > 0.f ? world().screen.dpi : FallbackDpi;
  sens_init = speed / dpi;
}

void ControlManager::PrepareSensetive() {
  // The density is read again: a turned phone or a smaller drawing buffer has other pixels.
  MeasureScreen();
  sens = sens_init * GameData::data->ControlSensetivity;
}

void ControlManager::PauseInput(float pauseTime) {
  SetEnabled(false);
  CancelInvoke();
  Invoke("PauseActivate", pauseTime);
}

void ControlManager::PauseActivate() {
  // A finger that went down during the pause is where steering starts from; re-based only on
  // a press in this very frame, it would steer with the gap to where it was before the pause.
  if (world().input.held()) CenterControlOffset();
  UpdateInput();
  SetEnabled(true);
  if (GamePlayer* p = MainPlayer::player()) p->SetEnabled(true);
}

void ControlManager::StopInput() {
  CancelInvoke();
  SetEnabled(false);
}

void ControlManager::UpdateInput() {
  const Input& in = world().input;
  if (!in.held()) return;
  fingerCurPos = in.position().x;
  if (in.down()) fingerDownPos = fingerCurPos;
  // The reference closes half the gap per frame of 60 Hz, and the value is the gap's per such
  // frame: a slow phone (or a slow drawing buffer) steers as far for the same finger travel
  // as a fast one. At 60 Hz (headless always) these are the plain half and gain 1.
  const float frames = world().time.unscaledDeltaTime * ReferenceRate;
  const bool reference = !(frames > 0.f) || std::abs(frames - 1.f) < 1e-3f;
  const float keep = reference ? 0.5f : std::pow(0.5f, frames);
  const float gain = reference ? 1.f : 2.f * (1.f - keep) / frames;
  const float limit = StaticValues::ControlSpeed;
  deltaPos = math::Clamp((fingerCurPos - fingerDownPos) * sens * gain, -limit, limit);
  fingerDownPos += (fingerCurPos - fingerDownPos) * (1.f - keep);
}

void ControlManager::UpdateScreenSensetive(bool) {}

void ControlManager::CenterControlOffset() { fingerDownPos = world().input.position().x; }

void ControlManager::Update() {
  // While the timing bar is up a new touch stops it and steers nothing.
  if (PowerLine* line = PowerLine::Instance; line && line->IsActive()) {
    if (!line->IsPressed() && world().input.down()) line->StopRange();
    return;
  }
  GamePlayer* p = MainPlayer::player();
  const bool finished = p && p->isFinished;
  UpdateInput();
  const bool held = world().input.held();
  if (!p) return;
  if (!finished) {
    if (held) p->SetInput(deltaPos);
    else p->StopInput();
    return;
  }
  // After the finish the finger steers the ball, in the air or about to be thrown.
  if (BallRagdoll* ball = BallRagdoll::Instance) {
    if (held) ball->SetInput(deltaPos);
    else ball->StopInput();
  }
}
