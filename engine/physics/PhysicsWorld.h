// Rigid-body physics on Bullet. (Being built: bodies, colliders, contacts, ray casts.)
#pragma once

class World;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world) : world_(world) {}
  void Step(float dt);
  void DeliverContacts();

 private:
  World& world_;
};
