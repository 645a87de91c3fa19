/*
 * Copies the runner's follow point after the frame's updates; without a runner the target stays
 * put.
 */
#include "runner/CameraFollow.h"

#include "engine/Transform.h"
#include "runner/GamePlayer.h"
#include "runner/MainPlayer.h"

void CameraFollow::LateUpdate() {
  if (GamePlayer* p = MainPlayer::player()) thisTransform->SetPosition(p->FollowPosition());
}
