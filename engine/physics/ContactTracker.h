// Turns the manifolds of one step into "entered" reports. A pair is a pair of colliders; it
// begins when Bullet first has contact points for it (for a trigger: when they overlap) and
// lasts while Bullet keeps points for it, so a resting contact does not flicker in and out. Pairs live in
// reserved vectors sorted by key (collider ids), which also fixes the order of delivery.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Contact.h"

class btDispatcher;
class CollisionRules;

class ContactTracker {
 public:
  ContactTracker();
  // Reads the pairs touching after a step; remembers them as the pairs of that step.
  void Collect(btDispatcher& dispatcher, const CollisionRules& rules);
  // Reports the pairs that began in the last collected step. Handlers may destroy or
  // deactivate objects; reports to what has gone are dropped.
  void Deliver();
  // A collider is being destroyed: reports still to come about it are dropped.
  void Forget(const Collider& c);
  // The colliders were numbered anew: the pairs of the last step take keys of the new ids.
  void Rekey();

 private:
  struct Pair {
    uint64_t key;
    Collider* a;  // the lower id
    Collider* b;
    bool trigger;
    bool began;
    Vec3 normalOnB;  // from b towards a
    int count;
    ContactPoint points[Collision::MaxPoints];
  };
  static uint64_t Key(const Collider& a, const Collider& b, bool trigger);
  void Merge();
  static bool Live(Collider* const* self, Collider* const* other);
  void DeliverSide(const Pair& pair, bool sideA);

  std::vector<Pair> current_;
  std::vector<uint64_t> previous_;  // sorted keys of the step before
};
