// A jump pad of a checkpoint block's row: lowered and unlit until the block lights it, then
// swinging up into a ramp with its jump zone on; lowered again when the block is re-armed.
//
// rends are the pad's renderers in hierarchy order: [0] the pad (its material tells lit from
// unlit), [1] the arrows shown only while lit. col_trigger is the jump zone, the first sphere
// collider of the pad or below it.
#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Material;
class MeshRenderer;
class SphereCollider;
class Transform;

class ItemJump : public Component {
 public:
  static constexpr float RaiseRate = 7.5f;  // per second, of the way left to the raised pose

  std::vector<MeshRenderer*> rends;
  SphereCollider* col_trigger = nullptr;
  Transform* thisTransform = nullptr;
  bool isActive = false;
  Quat rot_tar{1.f, 0.f, 0.f, 0.f};
  Quat rot_cur{1.f, 0.f, 0.f, 0.f};
  Quat rot_init{1.f, 0.f, 0.f, 0.f};
  std::shared_ptr<Material> mat_basicJump;
  std::shared_ptr<Material> mat_activeJump;

  void Awake() override;
  void Update() override;

  void ShowJump();
  void ResetJump();

  EZ_OPS(ItemJump, EZ_OP(ShowJump), EZ_OP(ResetJump))
};
