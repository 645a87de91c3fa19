// A physics prop by the lane that is knocked about: whatever tagged "push" runs into it flings
// it forwards and up, spinning. It takes part in the simulation only while a camera sees it
// and is frozen (kinematic) while it is out of view, so props far ahead cost nothing.
//
// The bodies that knock props about (the runner, teammates, defenders) carry a pusher: a
// trigger child tagged "push" on the pushers' layer, which meets props only, so the bodies keep
// their own tags and contacts.
//
// Contract: the prop's renderer is on the prop's own object (the visibility reports go to the
// renderer's object), and so is its rigid body.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

class CapsuleCollider;
class GameObject;
class RigidBody;

class PushableProp : public Component {
 public:
  static inline const Vec3 PushVelocity{0.f, 20.f, 50.f};
  static inline const Vec3 PushSpin{30.f, 30.f, 30.f};

  RigidBody* rb = nullptr;

  // A pusher on body: an upright trigger capsule standing on the body's origin.
  static CapsuleCollider& AddPusher(GameObject& body, float radius, float height);

  void Awake() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(const Contact& other) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  // A push bound by content: by "other".
  void Push();

 private:
  // A frozen prop takes no push. by: what pushed it, as the trace names it.
  void PushBy(const char* by);
};
