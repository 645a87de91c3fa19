// Which collision objects meet: the one place that decides it for the broadphase, the
// narrowphase and the contact reports.
//
// A pair needs at least one rigid body. Parts of one body never meet each other, nor two
// bodies joined by a Joint without enableCollision. The layers of
// the two sides must collide (a body's solid colliders count with the body object's layer).
// A trigger meets anything; two solids meet only when one of them is a dynamic body (static
// and kinematic solids pass through each other, as they could not push each other anyway).
//
// Bullet objects carry what they stand for: user index Alone with the Collider as user
// pointer, or Body with the RigidBody.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/physics/LayerMatrix.h"

class Collider;
class GameObject;
class RigidBody;
class btCollisionObject;

class CollisionRules {
 public:
  enum Kind : int { None = 0, Alone = 1, Body = 2 };

  explicit CollisionRules(const LayerMatrix& layers) : layers_(layers) {}

  // The collider behind an object; `child` is the compound child index for a body's shape.
  static Collider* ColliderOf(const btCollisionObject* o, int child);
  // The body an object belongs to (a body's own, or the body of a trigger riding on it).
  static RigidBody* BodyOf(const btCollisionObject* o);
  static int LayerOf(const GameObject& o);
  // Broadphase: only what can never change while both objects stay in the world.
  static bool MayPair(const btCollisionObject* a, const btCollisionObject* b);
  // As of the last Note of both objects.
  bool Meet(const btCollisionObject* a, const btCollisionObject* b) const;
  // Keeps in the object what Meet asks of it; PhysicsWorld notes every object in the world
  // just before Bullet steps, and Meet is only asked during the step. Reading the collider,
  // the body and both objects' layers for every pair, every step, cost more than the rule.
  // `body` is a number of the body the object belongs to, 0 for none; `layer` as LayerOf gives
  // it; `dynamic`: that body is not kinematic. Writes only what changed.
  void Note(btCollisionObject& o, int body, int layer, bool trigger, bool dynamic);
  // Something else Meet reads has changed: the layer matrix, or the joints between bodies.
  void Changed();

  class Dispatcher final : public btCollisionDispatcher {
   public:
    Dispatcher(btCollisionConfiguration* config, CollisionRules& rules)
        : btCollisionDispatcher(config), rules_(rules) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      return rules_.Meet(a, b);
    }
    // Bullet's walk over the pairs, in their order, asking the rule before handing a pair to
    // the near callback: most pairs the broadphase keeps never meet, and Bullet reached the
    // rule for each through three calls. Each pair keeps the answer with the revision of what
    // the rule reads (in Bullet's spare per-pair value), so until a note, a joint or the layer
    // matrix changes, a pair that does not meet is not even read.
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

   private:
    CollisionRules& rules_;
  };

  class PairFilter final : public btOverlapFilterCallback {
   public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };

 private:
  const LayerMatrix& layers_;
  // Of everything Meet reads; a pair's kept answer is 2 x revision + answer, and 0 is none.
  int revision_ = 1;
  bool wrapped_ = false;  // answers kept with the revisions about to come again must go
};
