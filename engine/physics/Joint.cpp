#include "engine/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

Joint::Joint() = default;

Joint::~Joint() {
  if (registered_) world().physics().Unregister(*this);
}

void Joint::Awake() { world().physics().Register(*this); }
void Joint::OnDisable() {
  if (registered_) world().physics().Detach(*this);
}
void Joint::OnDestroy() {
  if (registered_) world().physics().Unregister(*this);
}

bool Joint::Wanted() const {
  return isActiveAndEnabled() && !gameObject().destroyed() && body_ && body_->inWorld_ && connectedBody &&
         connectedBody != body_ && connectedBody->inWorld_;
}

void Joint::Configure() {
  if (autoConfigureConnectedAnchor && !anchored_) {
    const Vec3 socket = body_->position() + body_->rotation() * anchor;
    connectedAnchor = glm::inverse(connectedBody->rotation()) * (socket - connectedBody->position());
  }
  anchored_ = true;
  const btVector3 a = bt::From(anchor - body_->com_);
  const btVector3 b = bt::From(connectedAnchor - connectedBody->com_);
  if (!constraint_ || appliedConnected_ != connectedBody) {
    constraint_ = std::make_unique<btPoint2PointConstraint>(*body_->body_, *connectedBody->body_, a, b);
    // Stiffer than Bullet's defaults: a socket closes most of its gap in a step, and impacts on
    // a chain of bodies (a ragdoll hitting the ground) are passed along it before the gap opens.
    constraint_->setParam(BT_CONSTRAINT_ERP, ErrorReduction);
    constraint_->setOverrideNumSolverIterations(SolverIterations);
    appliedConnected_ = connectedBody;
  } else {
    constraint_->setPivotA(a);
    constraint_->setPivotB(b);
  }
}
