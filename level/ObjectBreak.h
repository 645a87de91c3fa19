// A breakable obstacle (tag "block"): when the runner or a teammate runs into it, it vanishes and
// one pooled burst of pieces of its kind plays at its place (BreakManager). Solid obstacles
// (break_id -1) never break; the runner's contact reads break_id to tell them apart.
//
// A break by the runner survives level resets (doNotRestore); one by a teammate does not.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class Collider;
class MeshRenderer;
class Transform;

class ObjectBreak : public Component {
 public:
  int break_id = -1;
  // Hidden and shown with the obstacle; set by the level, may lie outside its object.
  std::vector<MeshRenderer*> rends_additional;
  std::vector<MeshRenderer*> rends;
  Collider* col = nullptr;
  Vec3 initPos{0.f};
  Quat initRot{1.f, 0.f, 0.f, 0.f};
  Transform* thisTransform = nullptr;
  bool doNotRestore = false;
  bool isBreak = false;

  // The breakable of the obstacle a contact met: on the collider's own object, else on the
  // object carrying its body (a trap's); nullptr for an obstacle without one.
  static ObjectBreak* Of(const Contact& contact);

  void Awake() override;

  // restore: keep it broken through resets (the runner's break).
  void BreakObject(bool restore);
  void RestoreObjectBreak();

  EZ_OPS(ObjectBreak, EZ_OP(RestoreObjectBreak))
};
