/*
 * Swings a needle and turns the angle where it stops into a throw strength. BeginPowerLine clears
 * the last round's flags, attaches the bar to the runner and enables Update, which moves the
 * needle. A stop comes from StopRange or, once SkipStop has set skippedStop, from Update; both end
 * in Stop, which accepts one per round and queues the hiding and the detaching. GameData::data
 * must exist before a round begins.
 */
#include "runner/PowerLine.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"
#include "runner/RunnerEvents.h"
#include "state/GameData.h"
#include "state/StaticValues.h"

PowerLine* PowerLine::Instance = nullptr;

namespace {
// The bands surround the turning points at 5 and 85 degrees, so a stop here is weak: power runs
// from about 0.07 to 0.16.
bool InEndBand(float deg) { return (deg >= 3.f && deg < 7.f) || (deg >= 83.f && deg < 87.f); }
}  // namespace

void PowerLine::Awake() {
  world().RegisterSlot(Instance, this);
  thisTransform = &transform();
  anim = gameObject().GetComponentInChildren<Animator>(true);
  rends.clear();
  gameObject().GetComponentsInChildren(rends, true);
  SetEnabled(false);
}

void PowerLine::BeginPowerLine() {
  World& w = world();
  w.haptics().Pulse(HapticPulse::HeavyImpact);
  for (size_t i = 0; i < mats.size() && i < rends.size(); ++i)
    if (mats[i]) rends[i]->SetSharedMaterial(mats[i]);
  // Counted in scaled time: at a steady scale of 0.125 the window would last 8 real seconds.
  Invoke("SkipStop", Window);
  CameraManager* cam = CameraManager::Instance;
  if (cam) cam->SlowMoActivate(1.f, SlowMoScale);

  skippedStop = isPressed = false;
  if (anim) {
    anim->SetEnabled(true);
    anim->Play("show", -1, 0.f);
  }
  speed = StaticValues::DiffPowerLineSpeed[size_t(GameData::data->difficulty)];
  cur = 0.f;
  target = target_2;
  if (GamePlayer* p = MainPlayer::player()) thisTransform->SetParent(p->thisTransform, false);
  thisTransform->SetLocalPosition(Vec3(-4.f, 3.f, 15.f));
  thisTransform->SetLocalEulerAngles(Vec3(0.f, 0.f, 1.f));
  SetEnabled(true);
  if (cam) {
    cam->SetFollowOffset(StaticValues::CameraPowerOffset, true);
    cam->SetRotateOffset(StaticValues::CameraPowerRotate, true);
  }
  isActive = true;
  world().events.Raise(TapHintShown{true});
  if (ControlManager* control = ControlManager::Instance) control->PauseInput(0.f);
}

// Real time: slow motion must not slow the needle.
void PowerLine::Update() {
  if (std::fabs(cur - target) < TurnBefore) target = target == target_1 ? target_2 : target_1;
  // Each frame closes a share of the gap: a factor of 0.1 moves 0 to 9, then to 17.1. The gap
  // shrinks without closing, hence the early turn; the clamp prevents overshoot on a long frame.
  cur += (target - cur) * math::Clamp01(speed * world().time.unscaledDeltaTime);
  if (trans_range) trans_range->SetLocalEulerAngles(Vec3(0.f, 0.f, cur));
  if (skippedStop && InEndBand(cur)) {
    // Cleared first, because Stop ignores calls while it is set.
    skippedStop = false;
    Stop(true);
  }
}

// Not cancelled by a tap: after one it still dips the time scale once more.
void PowerLine::SkipStop() {
  if (skippedStop) return;
  skippedStop = true;
  if (CameraManager* cam = CameraManager::Instance) cam->SlowMoActivate(0.f, SkippedScale);
}

void PowerLine::StopRange() { Stop(false); }

void PowerLine::Stop(bool byItself) {
  if (skippedStop || isPressed) return;
  isPressed = true;
  SetEnabled(false);
  world().events.Raise(TapHintShown{false});
  World& w = world();
  if (CameraManager* cam = CameraManager::Instance) cam->SlowMoActivate(0.f, w.time.timeScale);
  w.haptics().Pulse(HapticPulse::HeavyImpact);
  const bool perfect = cur >= PerfectMin && cur < PerfectMax;
  if (perfect) {
    w.haptics().Pulse(HapticPulse::Success);
    w.events.Raise(PerfectShown{});
    if (AudioManager* audio = AudioManager::Instance) audio->PlayWinVoice();
  }
  // 36 degrees gives 1 - 9/45 = 0.8, and 44 gives 0.978, which rounds up to 1. A perfect is judged
  // apart from this: 41 counts as one with a power of 0.91.
  powerFloat = math::Clamp01(1.f - std::fabs(Middle - cur) / Middle);
  if (powerFloat > FullPower) powerFloat = 1.f;
  GameData::data->RewardMultiply = 1.f;
  CancelInvoke("HideRange");
  Invoke("HideRange", HideDelay);
  CancelInvoke("ResetParent");
  Invoke("ResetParent", ResetParentDelay);
  Trace& trace = w.trace;
  if (trace.enabled())
    trace.Begin("power_stopped", w.time.time)
        .Num("angle", cur)
        .Num("power", powerFloat)
        .Bool("perfect", perfect)
        .Bool("auto", byItself)
        .End();
}

void PowerLine::HideRange() {
  if (anim) anim->Play("hide", -1, 0.f);
  isActive = false;
}

// Comes 0.6 s after HideRange, so the hide animation starts while the bar still follows the
// runner.
void PowerLine::ResetParent() { thisTransform->SetParent(MainPlayer::thisTransform, true); }

void PowerLine::ResetRange() {
  if (!anim) return;
  anim->Play("stay", -1, 0.f);
  anim->SetEnabled(false);
}
