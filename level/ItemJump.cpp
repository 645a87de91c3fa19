/*
 * Swings a pad between a flat and a raised pose. ShowJump only sets the lit state and enables
 * updates; Update then does the turning, while ResetJump snaps back at once and stops the updates.
 */
#include "level/ItemJump.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

void ItemJump::Awake() {
  thisTransform = &transform();
  rends.clear();
  gameObject().GetComponentsInChildren(rends, true);
  col_trigger = gameObject().GetComponentInChildren<SphereCollider>(true);
  rot_init = Quat(1.f, 0.f, 0.f, 0.f);
  rot_tar = math::Euler(-32.f, 0.f, 0.f);
  // A pad waits lowered and unlit until its block lights it.
  ResetJump();
}

void ItemJump::Update() {
  if (!isActive) return;
  // Covers a share of the remaining way, so the swing slows as it nears the top: a 0.02 s frame
  // covers 0.15 of it. The clamp keeps a long frame from overshooting.
  rot_cur = math::Slerp(rot_cur, rot_tar, std::clamp(world().time.deltaTime * RaiseRate, 0.f, 1.f));
  thisTransform->SetLocalRotation(rot_cur);
}

void ItemJump::ShowJump() {
  isActive = true;
  if (rends.size() > 1) rends[1]->SetEnabled(true);
  if (!rends.empty() && mat_activeJump) rends[0]->SetSharedMaterial(mat_activeJump);
  if (col_trigger) col_trigger->SetEnabled(true);
  SetEnabled(true);
}

void ItemJump::ResetJump() {
  isActive = false;
  if (col_trigger) col_trigger->SetEnabled(false);
  if (rends.size() > 1) rends[1]->SetEnabled(false);
  if (!rends.empty() && mat_basicJump) rends[0]->SetSharedMaterial(mat_basicJump);
  rot_cur = rot_init;
  thisTransform->SetLocalRotation(rot_init);
  SetEnabled(false);
}
