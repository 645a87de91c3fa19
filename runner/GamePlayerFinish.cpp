// The end of a run for the runner: both outcomes of Finish, the slow-down to a stop after a
// touchdown and the throw from the frozen pose; and the carried ball leaving the hands, which
// the throw and the tackle share.
#include <cmath>

#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Haptics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "level/FinishObject.h"
#include "level/RunEvents.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraManager.h"
#include "runner/BallRagdoll.h"
#include "runner/ControlManager.h"
#include "runner/GamePlayer.h"
#include "runner/PlayerHandRight.h"
#include "runner/PowerLine.h"
#include "runner/RunnerEvents.h"
#include "state/StaticValues.h"

namespace {
constexpr float FinishSpeed = 50.f;
constexpr float StopRate = 35.f;  // speed lost per second of scaled time
// The body model's root in the frozen throwing pose.
const Vec3 ThrowPosePosition{-0.23f, -0.01f, 6.4f};
constexpr float ThrowPoseTurn = 36.27f;  // degrees about the vertical axis
}  // namespace

void GamePlayer::Finish() {
  isFinished = true;
  currentSpeed = FinishSpeed;
  CancelInvoke();
  if (ControlManager::Instance) ControlManager::Instance->StopInput();
  isRun = false;
  if (prts[0]) prts[0]->Stop(true, false);

  StopFireRush();
  if (isJump) StopJump();
  if (anim) anim->SetLayerWeight(1, 0.f);
  jump = Gravity;

  FaceForward();
  world().events.Raise(RunProgress{});

  if (world().events.Raise(RunState{}).FinishResult) {
    if (PowerLine::Instance) PowerLine::Instance->BeginPowerLine();
    if (AudioManager* audio = AudioManager::Instance) {
      audio->PlaySuccess();
      audio->PlayWinVoice();
    }
    if (anim) {
      anim->applyRootMotion = true;
      anim->SetTrigger("Throw");
    }
    ActivateAlign(0.f);
    return;
  }
  SetEnabled(false);
  DropShield();
  DropFly();
}

// A jump from pads just before the goal line carries the runner over the touchdown trigger, and
// it would come down on the end zone's ground, a "block" for the thrown ball: found past the
// trigger, it crossed the line in the air and has scored. A runner on foot has touched the
// trigger long before, so its touchdown is the trigger's. Checked before every physics step,
// and the ground starts beyond the trigger, so the runner lands finished.
void GamePlayer::CountTouchdownOverTrigger() {
  FinishObject* zone = FinishObject::Instance;
  if (zone && zone->Armed() && RunsPast(zone->TriggerEndZ())) zone->PlayerFinished();
}

void GamePlayer::UpdateFinished() {
  const float step = StopRate * deltaTime;
  currentSpeed = std::abs(currentSpeed) <= step ? 0.f : currentSpeed - std::copysign(step, currentSpeed);
  if (currentSpeed > 0.f) return;
  SetEnabled(false);
  rb->isKinematic = true;
  if (anim) {
    anim->speed = 0.f;
    anim->SetEnabled(false);
  }
  ThrowBall();
}

void GamePlayer::ThrowBall() {
  world().haptics().Pulse(HapticPulse::HeavyImpact);
  FaceForward();
  if (!trn_pl.empty()) {
    trn_pl[0]->SetLocalPosition(ThrowPosePosition);
    trn_pl[0]->SetLocalRotation(math::Euler(0.f, ThrowPoseTurn, 0.f));
  }
  LetGoOfBall();
  if (BallRagdoll* ball = BallRagdoll::Instance) ball->ThrowBall(mesh_ball, CarriedBallMaterial());
  throwBall = true;
  if (CameraManager* cam = CameraManager::Instance) {
    cam->SetFollowOffset(StaticValues::CameraThrowOffset, true);
    cam->SetRotateOffset(StaticValues::CameraThrowRotate, false);
  }
}

void GamePlayer::LetGoOfBall() {
  if (rend_ball) rend_ball->SetEnabled(false);
  if (prt_ball) prt_ball->Stop(true, true);
  const Vec3 hand =
      player_hand_right ? player_hand_right->thisTransform->position() : thisTransform->position();
  if (BallRagdoll* ball = BallRagdoll::Instance) ball->SetBallPosition(hand);
}

std::shared_ptr<Material> GamePlayer::CarriedBallMaterial() const {
  return rend_ball && rend_ball->materialCount() > 0 ? rend_ball->materials()[0] : mat_ball_init;
}
