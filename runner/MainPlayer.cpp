/*
 * Finds the runner among its children, publishes it through static slots, then hands it the
 * restore point; registration comes first because the reset does nothing without a runner.
 */
#include "runner/MainPlayer.h"

#include "engine/World.h"
#include "runner/GamePlayer.h"

Transform* MainPlayer::thisTransform = nullptr;
GamePlayer* MainPlayer::init_player = nullptr;
Vec3 MainPlayer::RestorePosition{0.f};

void MainPlayer::Awake() {
  thisTransform = &transform();
  RestorePosition = Vec3(0.f);
  GamePlayer* found = nullptr;
  for (Transform* child : transform().children())
    if ((found = child->gameObject().GetComponentInChildren<GamePlayer>(true))) break;
  if (found) {
    world().RegisterSlot(init_player, found);
    world().RegisterSlot(Runner::Instance, static_cast<Runner*>(found));
  }
  ResetMainPlayers();
}

void MainPlayer::OnDestroy() {
  // A registry that has already been replaced must not clear its successor's pointer.
  if (thisTransform == &transform()) thisTransform = nullptr;
}

void MainPlayer::ResetMainPlayers() {
  if (init_player) init_player->SetRestorePosition(RestorePosition);
}
