#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionRules.h"
#include "engine/physics/RigidBody.h"

ContactTracker::ContactTracker() {
  current_.reserve(1024);
  previous_.reserve(1024);
}

uint64_t ContactTracker::Key(const Collider& a, const Collider& b, bool trigger) {
  const uint64_t lo = std::min(a.id_, b.id_);
  const uint64_t hi = std::max(a.id_, b.id_);
  return (trigger ? 1ull << 63 : 0ull) | (lo << 32) | hi;
}

void ContactTracker::Collect(btDispatcher& dispatcher, const CollisionRules& rules) {
  current_.clear();
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // A manifold may outlive the rules that made it (a body turned kinematic, a layer changed).
    if (!rules.Meet(o0, o1)) continue;
    const btManifoldPoint& first = m->getContactPoint(0);
    Collider* c0 = CollisionRules::ColliderOf(o0, first.m_index0);
    Collider* c1 = CollisionRules::ColliderOf(o1, first.m_index1);
    if (!c0 || !c1) continue;
    const bool trigger = c0->isTrigger() || c1->isTrigger();
    const uint64_t key = Key(*c0, *c1, trigger);
    const bool was = std::binary_search(previous_.begin(), previous_.end(), key);
    float deepest = m->getContactPoint(0).getDistance();
    for (int p = 1; p < points; ++p) deepest = std::min(deepest, m->getContactPoint(p).getDistance());
    // Bullet keeps solid points from just before touching (the solver stops bodies there);
    // a trigger counts from the first real overlap.
    if (trigger && deepest > 0.f && !was) continue;

    const bool swap = c0->id_ > c1->id_;
    Pair pair{key, swap ? c1 : c0, swap ? c0 : c1, trigger, !was, Vec3(0.f), 0, {}};
    // Bullet's normal points from body 1 towards body 0.
    const Vec3 normal = bt::To(first.m_normalWorldOnB);
    pair.normalOnB = swap ? -normal : normal;
    for (int p = 0; p < points && p < Collision::MaxPoints; ++p) {
      const btManifoldPoint& mp = m->getContactPoint(p);
      pair.points[p].point = bt::To((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f);
      pair.points[p].separation = mp.getDistance();
      pair.count = p + 1;
    }
    current_.push_back(pair);
  }
  Merge();
  previous_.clear();
  for (const Pair& p : current_) previous_.push_back(p.key);
}

// One pair may come from several manifolds (compound children meeting the same collider twice
// is impossible, but a pair can appear once per algorithm); keep one entry per key.
void ContactTracker::Merge() {
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  size_t out = 0;
  for (size_t i = 0; i < current_.size(); ++i) {
    if (out > 0 && current_[out - 1].key == current_[i].key) {
      Pair& keep = current_[out - 1];
      for (int p = 0; p < current_[i].count && keep.count < Collision::MaxPoints; ++p)
        keep.points[keep.count++] = current_[i].points[p];
      continue;
    }
    current_[out++] = current_[i];
  }
  current_.resize(out);
}

void ContactTracker::Rekey() {
  size_t out = 0;
  for (size_t i = 0; i < current_.size(); ++i) {
    Pair pair = current_[i];
    if (!pair.a || !pair.b) continue;
    if (pair.a->id_ > pair.b->id_) {
      std::swap(pair.a, pair.b);
      pair.normalOnB = -pair.normalOnB;
    }
    pair.key = Key(*pair.a, *pair.b, pair.trigger);
    current_[out++] = pair;
  }
  current_.resize(out);
  Merge();
  previous_.clear();
  for (const Pair& p : current_) previous_.push_back(p.key);
}

void ContactTracker::Forget(const Collider& c) {
  for (Pair& p : current_) {
    if (p.a == &c) p.a = nullptr;
    if (p.b == &c) p.b = nullptr;
  }
}

void ContactTracker::Deliver() {
  // Handlers only null entries (Forget); the vector itself is not changed until Collect.
  for (size_t i = 0; i < current_.size(); ++i) {
    if (!current_[i].began) continue;
    DeliverSide(current_[i], true);
    DeliverSide(current_[i], false);
  }
}

// A collider switched off by an earlier report of the same step (a defender a blocker has just
// knocked over) has left the scene: what it touched in that step is not told, as a destroyed
// one's is not.
bool ContactTracker::Live(Collider* const* self, Collider* const* other) {
  return *self && *other && (*self)->enabled() && (*other)->enabled();
}

void ContactTracker::DeliverSide(const Pair& pair, bool sideA) {
  Collider* const* self = sideA ? &pair.a : &pair.b;
  Collider* const* other = sideA ? &pair.b : &pair.a;
  if (!Live(self, other)) return;
  GameObject* targets[2] = {&(*self)->gameObject(), nullptr};
  if (RigidBody* body = (*self)->body_; body && &body->gameObject() != targets[0]) targets[1] = &body->gameObject();

  Collision report;
  for (GameObject* target : targets) {
    for (size_t k = 0; target; ++k) {
      // Re-read after every handler: it may have destroyed either side (a destroyed target
      // always takes `self` with it), switched off either collider or deactivated the target.
      if (!Live(self, other)) return;
      if (!target->activeInHierarchy() || k >= target->components().size()) break;
      report.collider = *other;
      report.gameObject = &(*other)->gameObject();
      report.rigidbody = (*other)->body_;
      report.thisCollider = *self;
      Component& c = *target->components()[k];
      if (pair.trigger) {
        c.OnTriggerEnter(report);
        continue;
      }
      const RigidBody* mine = (*self)->body_;
      const RigidBody* theirs = (*other)->body_;
      report.relativeVelocity =
          (mine ? mine->stepVelocity_ : Vec3(0.f)) - (theirs ? theirs->stepVelocity_ : Vec3(0.f));
      report.contactCount = pair.count;
      for (int p = 0; p < pair.count; ++p) {
        report.contacts[p] = pair.points[p];
        report.contacts[p].normal = sideA ? pair.normalOnB : -pair.normalOnB;
      }
      c.OnCollisionEnter(report);
    }
  }
}
