/*
 * Throws a burst's pieces out, shrinks them and parks them for reuse. Awake lists the descendants
 * and their start positions; Activate resets, places the burst and pushes its bodies. Update then
 * times the flight, and Reset ends it.
 */
#include "level/Break.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "level/ShrinkAway.h"
#include "state/StaticValues.h"

namespace {
constexpr float FlyTime = 0.75f;
constexpr float ShrinkPerFrame = 0.9f;

// Depth first, each parent ahead of its children.
void AddDescendants(Transform& t, std::vector<Transform*>& out) {
  for (Transform* c : t.children()) {
    out.push_back(c);
    AddDescendants(*c, out);
  }
}
}  // namespace

void Break::Awake() {
  transforms.assign(1, &transform());
  AddDescendants(transform(), transforms);
  init_pos.assign(transforms.size(), Vec3(0.f));
  rbs.assign(transforms.size(), nullptr);
  rend.assign(transforms.size(), nullptr);
  for (size_t i = 1; i < transforms.size(); ++i) {
    init_pos[i] = transforms[i]->localPosition();
    rbs[i] = transforms[i]->gameObject().GetComponent<RigidBody>();
    rend[i] = transforms[i]->gameObject().GetComponent<MeshRenderer>();
  }
  if (transforms.size() > 1) init_rot = transforms[1]->localRotation();
  transform().SetPosition(StaticValues::ResetBreak);
  SetEnabled(false);
}

void Break::Activate(const Transform& trans) {
  // Resetting first lets a burst that is still playing start over, with full-size pieces back at
  // their places.
  Reset();
  transform().SetPositionAndRotation(trans.position(), trans.rotation());
  Rng& random = world().random;
  for (size_t i = 1; i < transforms.size(); ++i) {
    if (rend[i]) rend[i]->SetEnabled(true);
    if (!rbs[i]) continue;
    // The body must be dynamic before the pushes below, since forces do not move a kinematic one.
    rbs[i]->isKinematic = false;
    rand_vector = Vec3(random.Range(-32.f, 32.f), random.Range(-32.f, -16.f), random.Range(32.f, 64.f));
    rbs[i]->AddForce(rand_vector, ForceMode::VelocityChange);
    rbs[i]->AddTorque(rand_vector * 0.1f, ForceMode::VelocityChange);
  }
  SetEnabled(true);
}

void Break::Update() {
  timer += world().time.deltaTime;
  if (timer <= FlyTime || transforms.size() < 2) return;
  // The factor applies once per frame, not per second: ten frames leave about 0.35 of the size.
  for (size_t i = 1; i < transforms.size(); ++i)
    transforms[i]->SetLocalScale(transforms[i]->localScale() * ShrinkPerFrame);
  // The pieces shrink in step from scale 1, so the first one stands for the rest.
  if (transforms[1]->localScale().x < GoneScale) Reset();
}

void Break::Reset() {
  SetEnabled(false);
  timer = 0.f;
  transform().SetPosition(StaticValues::ResetBreak);
  for (size_t i = 1; i < transforms.size(); ++i) {
    if (rend[i]) rend[i]->SetEnabled(false);
    if (rbs[i]) {
      // A burst restarted in flight starts its pieces from rest.
      rbs[i]->SetVelocity(Vec3(0.f));
      rbs[i]->SetAngularVelocity(Vec3(0.f));
      rbs[i]->isKinematic = true;
    }
    transforms[i]->SetLocalPosition(init_pos[i]);
    transforms[i]->SetLocalRotation(init_rot);
    transforms[i]->SetLocalScale(Vec3(1.f));
  }
}
