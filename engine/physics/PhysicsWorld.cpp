#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletBody.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"

// --- set-up --------------------------------------------------------------------------------

// Runs before any member allocates through Bullet.
static const LayerMatrix& WithRecyclingAllocator(const LayerMatrix& layers) {
  // Called from the initializer of rules_, because members are built in declaration order and
  // rules_ comes before the Bullet objects.
  bt::InstallRecyclingAllocator();
  return layers;
}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      rules_(WithRecyclingAllocator(layers_)),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<CollisionRules::Dispatcher>(config_.get(), rules_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<BulletWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
  // Our rules replace Bullet's group masks, which would keep kinematic and static objects
  // apart (and so their trigger reports).
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter_);
  dynamics_->setGravity(bt::From(gravity_));
  colliders_.reserve(4096);
  bodies_.reserve(1024);
  joints_.reserve(1024);
}

PhysicsWorld::~PhysicsWorld() {
  // The world destroys every object first; anything left is only taken out of Bullet.
  for (Joint* j : joints_) {
    // Constraints go before the bodies they refer to.
    Detach(*j);
    j->registered_ = false;
  }
  for (Collider* c : colliders_) {
    c->registered_ = false;
    // Only an Alone collider has its own object in Bullet; a Child leaves with its body.
    if (c->mode_ == Collider::Mode::Alone) dynamics_->removeCollisionObject(c->object_.get());
  }
  for (RigidBody* b : bodies_) {
    // With this cleared, a body destroyed later does not call back into a world that is gone.
    b->registered_ = false;
    if (b->inWorld_) dynamics_->removeRigidBody(b->body_.get());
  }
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  dynamics_->setGravity(bt::From(g));
  // Each body holds its own gravity. ApplyMassProperties reads gravity_ back from this world, so
  // the field must be set first, and it gives zero to bodies with useGravity off.
  for (RigidBody* b : bodies_) b->ApplyMassProperties();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!LayerMatrix::Valid(a) || !LayerMatrix::Valid(b)) {
    Log::Warning("layer collision (%d, %d): layers are 0..31; ignored", a, b);
    return;
  }
  layers_.Ignore(a, b, ignore);
  rules_.Changed();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  // Out-of-range layers read as not ignored, without the warning the setter gives.
  if (!LayerMatrix::Valid(a) || !LayerMatrix::Valid(b)) return false;
  return !layers_.Collides(a, b);
}

float PhysicsWorld::interpolationAlpha() const {
  // Half a step left in the accumulator gives 0.5. The clamp keeps a backlog of more than one step
  // from extrapolating past the last pose.
  return math::Clamp01(world_.time.accumulator() / Clock::FixedStep);
}

// --- membership ----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  c.id_ = nextId_++;
  c.registered_ = true;
  colliders_.push_back(&c);
  Invalidate();
}

void PhysicsWorld::Register(RigidBody& b) {
  b.registered_ = true;
  b.number_ = nextBody_++;
  bodies_.push_back(&b);
  Invalidate();
}

// Immediate: Bullet must not keep a pointer to a shape that is about to be freed.
void PhysicsWorld::Unregister(Collider& c) {
  contacts_.Forget(c);
  // Read before Unplace clears it. Only a Child is part of the body's shape; a trigger riding on a
  // body can go without a rebuild.
  RigidBody* body = c.mode_ == Collider::Mode::Child ? c.body_ : nullptr;
  Unplace(c);
  c.registered_ = false;
  std::erase(colliders_, &c);
  if (body) RebuildBody(*body);
}

// Joints leave the solver first, then every pointer to b is dropped. Its colliders end up Off, and
// the Invalidate at the end lets the next SyncMembership give them a body higher up or make them
// static.
void PhysicsWorld::Unregister(RigidBody& b) {
  DetachJoints(b);
  for (Joint* j : joints_) {
    if (j->body_ == &b || j->appliedConnected_ == &b) {
      j->constraint_.reset();  // it refers to b's Bullet body
      j->appliedConnected_ = nullptr;
    }
    if (j->body_ == &b) j->body_ = nullptr;
    if (j->connectedBody == &b) j->connectedBody = nullptr;
  }
  for (Collider* c : colliders_)
    if (c->body_ == &b) Unplace(*c);
  if (b.inWorld_) dynamics_->removeRigidBody(b.body_.get());
  b.inWorld_ = false;
  b.registered_ = false;
  b.children_.clear();
  std::erase(bodies_, &b);
  Invalidate();
}

void PhysicsWorld::Register(Joint& j) {
  j.registered_ = true;
  joints_.push_back(&j);
}

void PhysicsWorld::Unregister(Joint& j) {
  Detach(j);
  j.registered_ = false;
  std::erase(joints_, &j);
}

void PhysicsWorld::Detach(Joint& j) {
  if (j.attached_) {
    dynamics_->removeConstraint(j.constraint_.get());
    rules_.Changed();
  }
  j.attached_ = false;
}

// Tests appliedConnected_ rather than connectedBody: game code may have changed connectedBody
// since, while the constraint still refers to the earlier body.
void PhysicsWorld::DetachJoints(RigidBody& b) {
  for (Joint* j : joints_)
    if (j->attached_ && (j->body_ == &b || j->appliedConnected_ == &b)) Detach(*j);
}

// Every step, so joints follow their fields and bodies without notifications; allocates only
// when a joint gets a new connected body.
void PhysicsWorld::SyncJoints() {
  for (Joint* j : joints_) {
    if (!j->body_)
      if (auto* b = j->gameObject().GetComponent<RigidBody>(); b && b->registered_) j->body_ = b;
    const bool want = j->Wanted();
    if (j->attached_ && (!want || j->connectedBody != j->appliedConnected_ || j->enableCollision != j->appliedCollision_))
      Detach(*j);
    if (!j->attached_ && want) {
      j->Configure();
      // Linked bodies skip each other through btRigidBody::checkCollideWith (CollisionRules).
      dynamics_->addConstraint(j->constraint_.get(), !j->enableCollision);
      rules_.Changed();
      j->appliedCollision_ = j->enableCollision;
      j->attached_ = true;
    }
    // Between two kinematic bodies there is nothing to solve.
    if (j->attached_) j->constraint_->setEnabled(!(j->body_->appliedKinematic_ && j->connectedBody->appliedKinematic_));
  }
}

// The search starts at the collider's own object, so a body there wins over one further up.
// Unregistered bodies are passed over.
RigidBody* PhysicsWorld::OwnerOf(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<RigidBody>(); b && b->registered_) return b;
  return nullptr;
}

// For a Child this only marks the body; the compound still points at the shape until RebuildBody
// runs, so a caller about to free the shape must rebuild straight away.
void PhysicsWorld::Unplace(Collider& c) {
  if (c.mode_ == Collider::Mode::Alone) dynamics_->removeCollisionObject(c.object_.get());
  if (c.mode_ == Collider::Mode::Child) c.body_->shapeDirty_ = true;
  c.mode_ = Collider::Mode::Off;
  c.body_ = nullptr;
  c.child_ = -1;
}

void PhysicsWorld::Place(Collider& c) {
  if (!c.isActiveAndEnabled()) return;
  c.body_ = OwnerOf(c);
  if (c.body_ && !c.isTrigger_) {
    c.mode_ = Collider::Mode::Child;
    c.body_->shapeDirty_ = true;
    return;
  }
  c.mode_ = Collider::Mode::Alone;
  btCollisionObject& o = *c.object_;
  o.setUserIndex(CollisionRules::Alone);
  o.setUserPointer(&c);
  o.setCollisionShape(&c.Shape());
  int flags = c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  c.Locate();
  const Transform& owner = c.body_ ? c.body_->transform() : c.transform();
  o.setWorldTransform(c.WorldPose(bt::From(owner.position(), owner.rotation())));
  AddAlone(o);
}

void PhysicsWorld::AddAlone(btCollisionObject& o) {
  dynamics_->addCollisionObject(&o, -1, -1);
  // Bullet puts it in with its shape's bounds alone; a step widens them by the contact
  // threshold, and a static one's it does not work out again.
  dynamics_->updateSingleAabb(&o);
}

void PhysicsWorld::RebuildBody(RigidBody& b) {
  // The object's pose survives a change of the centre of mass.
  const Vec3 p = b.inWorld_ ? b.position() : b.transform().position();
  // The pose must be read before RebuildShape, which may recompute com_. Teleport then adds the
  // new offset: if an unrotated object at the origin has its centre go from y = 1 to y = 0.5,
  // Bullet's origin moves down by 0.5 and the object stays put.
  const Quat q = b.inWorld_ ? b.rotation() : b.transform().rotation();
  DetachJoints(b);
  if (b.inWorld_) dynamics_->removeRigidBody(b.body_.get());
  b.inWorld_ = false;
  b.RebuildShape(colliders_);
  // An inactive body still gets a current shape but stays out of Bullet. Detached joints come back
  // in SyncJoints.
  if (!b.Simulated()) return;
  b.Teleport(p, q);
  dynamics_->addRigidBody(b.body_.get(), -1, -1);
  b.inWorld_ = true;
}

// Depth is the number of ancestors, so depths 0, 2, 1 become 0, 1, 2. WriteBack relies on this
// order: a parent's transform must be written before its child's world pose.
void PhysicsWorld::SortBodies() {
  for (RigidBody* b : bodies_) {
    b->depth_ = 0;
    for (const Transform* t = b->transform().parent(); t; t = t->parent()) ++b->depth_;
  }
  // Insertion sort: stable, allocation-free, and the order is nearly sorted already.
  for (size_t i = 1; i < bodies_.size(); ++i)
    for (size_t j = i; j > 0 && bodies_[j - 1]->depth_ > bodies_[j]->depth_; --j) std::swap(bodies_[j - 1], bodies_[j]);
}

void PhysicsWorld::GatherInSceneOrder(const Transform& t) {
  for (const auto& component : t.gameObject().components()) {
    if (auto* c = ComponentCast<Collider>(component.get()); c && c->registered_) colliders_.push_back(c);
    if (auto* b = ComponentCast<RigidBody>(component.get()); b && b->registered_) bodies_.push_back(b);
    if (auto* j = ComponentCast<Joint>(component.get()); j && j->registered_) joints_.push_back(j);
  }
  for (const Transform* child : t.children()) GatherInSceneOrder(*child);
}

void PhysicsWorld::CatchUpMembership() {
  for (Collider* c : colliders_)
    if (c->mode_ != Collider::Mode::Off && c->transform().changed && OwnerOf(*c) != c->body_) Invalidate();
  if (membershipDirty_) SyncMembership();
}

void PhysicsWorld::SyncMembership() {
  membershipDirty_ = false;
  for (Collider* c : colliders_) {
    const bool active = c->isActiveAndEnabled();
    const RigidBody* owner = active ? OwnerOf(*c) : nullptr;
    Collider::Mode want = Collider::Mode::Off;
    if (active) want = owner && !c->isTrigger_ ? Collider::Mode::Child : Collider::Mode::Alone;
    // The flag on the Bullet object records how it was last placed. Without it, switching
    // isTrigger on a collider with no body would go unnoticed, as mode and owner stay the same.
    const bool placedTrigger = (c->object_->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    if (want == c->mode_ && owner == c->body_ && (want != Collider::Mode::Alone || placedTrigger == c->isTrigger_))
      continue;
    Unplace(*c);
    Place(*c);
  }
  // Runs after all colliders are settled, so a body that gained and lost several is rebuilt once.
  for (RigidBody* b : bodies_)
    if (b->shapeDirty_ || b->Simulated() != b->inWorld_) RebuildBody(*b);
  SortBodies();
}

// --- the step ------------------------------------------------------------------------------

void PhysicsWorld::PoseColliders() {
  for (Collider* c : colliders_) {
    if (c->mode_ == Collider::Mode::Off || (!c->transform().changed && !c->shapeDirty_)) continue;
    if (!c->Locate()) continue;
    if (c->mode_ == Collider::Mode::Child) {
      RigidBody& b = *c->body_;
      static_cast<BulletBody&>(*b.body_).ShapeChanged();
      const bool direct = b.body_->getCollisionShape() == &c->Shape();
      if (direct != b.UsesShapeDirectly()) RebuildBody(b);
      else if (!direct) b.compound_->updateChildTransform(c->child_, bt::From(c->localPosition_ - b.com_, c->localRotation_));
    } else if (!c->body_) {
      c->object_->setWorldTransform(c->WorldPose(btTransform::getIdentity()));
      dynamics_->updateSingleAabb(c->object_.get());  // the step leaves a static one's alone
    }
  }
}

void PhysicsWorld::FollowBodies(bool refreshBounds) {
  for (Collider* c : colliders_) {
    if (c->mode_ != Collider::Mode::Alone || !c->body_) continue;
    const RigidBody& b = *c->body_;
    const btTransform& x = b.body_->getWorldTransform();
    const btTransform object(bt::From(b.rotation()), x.getOrigin() - x.getBasis() * bt::From(b.com_));
    c->object_->setWorldTransform(c->WorldPose(object));
    if (refreshBounds) dynamics_->updateSingleAabb(c->object_.get());
  }
}

// Clears the changed flag below a body down to the next body, whose pose is its own business.
static void ClearOwned(Transform& t) {
  // Left set, the flag would make the next step take the simulation's own motion for a move by
  // game code and teleport the body.
  t.changed = false;
  for (Transform* child : t.children())
    if (!child->gameObject().GetComponent<RigidBody>()) ClearOwned(*child);
}

void PhysicsWorld::WriteBack() {
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_) continue;
    b->FinishStep();
    // A kinematic body without a move target did not write its transform, so a flag set there is
    // kept for the next step to follow.
    if (!b->isKinematic || b->movedKinematic_) ClearOwned(b->transform());
  }
}

void PhysicsWorld::Step(float dt) {
  CatchUpMembership();

  bool reparented = false;
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_) continue;
    if (b->transform().changed) {
      int depth = 0;
      for (const Transform* t = b->transform().parent(); t; t = t->parent()) ++depth;
      reparented |= depth != b->depth_;
    }
    b->PrepareStep(dt);
  }
  if (reparented) SortBodies();
  PoseColliders();
  FollowBodies(false);
  SyncJoints();
  for (Collider* c : colliders_) {
    c->transform().changed = false;
    if (c->mode_ == Collider::Mode::Alone)
      rules_.Note(*c->object_, c->body_ ? c->body_->number_ : 0, CollisionRules::LayerOf(c->gameObject()),
                           c->isTrigger_, c->body_ && !c->body_->appliedKinematic_);
  }
  for (RigidBody* b : bodies_) {
    b->transform().changed = false;
    rules_.Note(*b->body_, b->number_, CollisionRules::LayerOf(b->gameObject()), false, !b->appliedKinematic_);
  }

  dynamics_->stepSimulation(dt, 0);

  contacts_.Collect(*dispatcher_, rules_);
  WriteBack();
  FollowBodies(true);
}

// Separate from Step, so whatever the reports set off cannot change the lists in the middle of
// Step's loops.
void PhysicsWorld::DeliverContacts() { contacts_.Deliver(); }

void PhysicsWorld::Refresh() {
  // First what game code changed since the last step, so everything goes back in where the
  // scene has it, as a world built in that state would hold it.
  CatchUpMembership();
  for (RigidBody* b : bodies_)
    if (b->inWorld_) b->ApplyFields();
  PoseColliders();
  FollowBodies(false);
  for (Joint* j : joints_) Detach(*j);
  for (RigidBody* b : bodies_)
    if (b->inWorld_) dynamics_->removeRigidBody(b->body_.get());
  for (Collider* c : colliders_)
    if (c->mode_ == Collider::Mode::Alone) dynamics_->removeCollisionObject(c->object_.get());
  broadphase_->resetPool(dispatcher_.get());
  solver_->reset();
  // Registration follows when each component first woke (an object built switched off wakes
  // when the game first switches it on) and a tree may be rebuilt while others stay, so the
  // lists take the scene's order; a boot straight into this scene gets the same.
  colliders_.clear();
  bodies_.clear();
  joints_.clear();
  world_.ForEachObject([this](const GameObject& o) {
    if (!o.transform.parent()) GatherInSceneOrder(o.transform);
  });
  SortBodies();
  nextId_ = 1;
  for (Collider* c : colliders_) c->id_ = nextId_++;
  contacts_.Rekey();
  for (RigidBody* b : bodies_) {
    if (!b->inWorld_) continue;
    btRigidBody& body = *b->body_;
    const int state = body.getActivationState();
    if (state != DISABLE_DEACTIVATION && state != DISABLE_SIMULATION) body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.f);
    dynamics_->addRigidBody(&body, -1, -1);
  }
  for (Collider* c : colliders_)
    if (c->mode_ == Collider::Mode::Alone) AddAlone(*c->object_);
}
